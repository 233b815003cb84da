#include "pages/package_take_part.h"

#include "pages/package_rules.h"
#include "pages/tips.h"

namespace Pages::Package {

void AskTakePart(int64_t uid, int32_t itemId, std::function<void()> after) {
    if (auto refusal = CheckTakePart(DataBase::GetRoleData(), uid, itemId)) {
        if (!refusal->empty()) Tips::Fly(*refusal);
        return;
    }
    Tips::Confirm(kAskTakePart, [uid, itemId, after = std::move(after)] {
        // The dialog may have stood open while the same entry was dismantled or locked elsewhere.
        const auto yield = TakePart(DataBase::GetRoleData(), uid, itemId);
        if (!yield) return;
        if (yield->empty()) {
            Tips::Fly(kNothingText);
            if (after) after();
            return;
        }
        Tips::ShowItems(*yield, kTakePartTitle, after);
    });
}

}  // namespace Pages::Package
