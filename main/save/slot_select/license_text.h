#pragma once

#include <string>

namespace quib {

// The credit and licence texts the slot-select screen's credit splashes show.
class LicenseText {
public:
    enum License { PAVO = 0, MARROW = 1, VELTO = 2 };

    static const char* const LicenseTextPavo;
    static const char* const LicenseTextMarrow;
    static const char* const LicenseTextVelto;
    static constexpr const char* NotFound = "License Not Found";

    // Any value outside the three gives "License Not Found".
    static std::string get_license_text(int license);
};

}  // namespace quib
