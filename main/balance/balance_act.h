#pragma once

#include <string_view>

namespace quib {

// What the balance rules read of the session's act: the fatigue switch and the act's number. The act
// system fills it in, so the balance need not know the acts.
class BalanceAct {
public:
    // The name the act system stands under in the root scene, where the balance looks for it.
    static constexpr std::string_view NodeName = "ActSystem";

    virtual ~BalanceAct() = default;
    virtual bool balance_fatigue_disabled() const = 0;
    virtual void set_balance_fatigue_disabled(bool disabled) = 0;
    virtual int balance_act_index() const = 0;
};

}  // namespace quib
