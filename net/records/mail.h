/*
 * Plain records of a mail and a list of shared mails, whose members Fields() exposes by reference
 * for the serializer.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "net/serializer/text.h"

namespace Data {

struct Mail {
    Serializer::Text MailId;
    Serializer::Text Msg;
    bool Read = false;
    bool TakeReward = false;
    std::vector<std::string> ItemList;  ///< Rewards, each "item id#count".
    int64_t SendTime = 0;
    int64_t EndTime = 0;
    Serializer::Text Title;

    // Wire order: append new members last, or peers misread the rest.
    auto Fields() { return std::tie(MailId, Msg, Read, TakeReward, ItemList, SendTime, EndTime, Title); }
};

struct NewMailNotify {
    // An entry may be null after reading from bytes.
    std::vector<std::shared_ptr<Mail>> MailList;

    auto Fields() { return std::tie(MailList); }
};

}  // namespace Data
