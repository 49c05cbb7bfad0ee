// One fuzzing entry point for the value decoder, shared by the libFuzzer build (clang) and the
// corpus replay that every test run builds with the normal compiler.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/core/class_info.h"
#include "engine/core/codec.h"
#include "engine/core/log.h"

namespace {

// A record class so that hostile record bytes reach the record paths too.
class FuzzRoute : public eng::Record {
    ENG_CLASS(FuzzRoute)
public:
    int64_t zone = 0;
    std::string map;
    eng::Array heroes;
    std::shared_ptr<FuzzRoute> next;
};

}  // namespace

ENG_DEFINE_CLASS(FuzzRoute, "FuzzRoute") {
    c.field("zone", &FuzzRoute::zone)
        .field("map", &FuzzRoute::map)
        .field("heroes", &FuzzRoute::heroes)
        .field("next", &FuzzRoute::next)
        .record();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::set_log_to_stderr(false);
        return true;
    }();
    (void)quiet;
    std::span<const uint8_t> bytes(data, size);
    for (eng::CodecMode mode : {eng::CodecMode::FULL, eng::CodecMode::WIRE}) {
        eng::DecodeResult r = eng::decode_value(bytes, mode);
        if (!r.ok) {
            if (r.error.empty()) std::abort();  // a refusal must say why
            continue;
        }
        // Whatever decodes must encode again, and that encoding must be stable.
        std::vector<uint8_t> once;
        std::string error;
        if (!eng::encode_value_into(r.value, mode, once, &error)) std::abort();
        eng::DecodeResult again = eng::decode_value(once, mode);
        if (!again.ok) std::abort();
        std::vector<uint8_t> twice;
        if (!eng::encode_value_into(again.value, mode, twice, &error) || twice != once) std::abort();
    }
    return 0;
}
