#include "shell/ui/src_bean.h"

#include <deque>
#include <limits>
#include <vector>

#include "foundation/text/number_text.h"

namespace {

/// Where a name whose digits read as no 32-bit number sorts: after every other, as the largest number.
constexpr int32_t kUnreadNameNumber = std::numeric_limits<int32_t>::max();

/// Every pair made; a deque keeps their addresses.
std::deque<SrcBean> made;
/// SrcBean's pool, kept to this file so that only ReadOne and Return take pairs from it or give them back.
std::vector<SrcBean*> pool;

}  // namespace

SrcBean& SrcBean::ReadOne(engine::AssetPtr asset) {
    SrcBean* bean = nullptr;
    if (pool.empty()) {
        bean = &made.emplace_back();
    } else {
        bean = pool.back();
        pool.pop_back();
    }
    bean->nameNum = asset ? UtilsExtend::TryFindDigit(asset->name).value_or(kUnreadNameNumber) : 0;
    bean->obj = std::move(asset);
    return *bean;
}

size_t SrcBean::Made() {
    return made.size();
}

size_t SrcBean::Free() {
    return pool.size();
}

int SrcBean::CompareTo(const SrcBean& other) const {
    if (nameNum > other.nameNum) return 1;
    if (nameNum < other.nameNum) return -1;
    return 0;
}

void SrcBean::Return() {
    obj = nullptr;
    nameNum = 0;
    pool.push_back(this);
}
