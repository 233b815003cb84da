#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/ordered_map.h"
#include "net/messages/no_fields.h"
#include "net/records/mail.h"

namespace Data {

// Mail has no request id yet, so nothing sends these.

struct ReqMailList : NoFields {};

struct ResMailList {
    std::vector<std::shared_ptr<Mail>> MailList;

    auto Fields() { return std::tie(MailList); }
};

/// The mails that a request is about.
struct MailSelection {
    OrderedMap<std::string, bool> MailUidList;

    auto Fields() { return std::tie(MailUidList); }
};

/// The mails that a request was carried out for.
struct MailReceipt {
    std::vector<std::string> MailUidList;

    auto Fields() { return std::tie(MailUidList); }
};

struct ReqReadMail : MailSelection {};
struct ResReadMail : MailReceipt {};
struct ReqDeleteMail : MailSelection {};
struct ResDeleteMail : MailReceipt {};
struct ReqTakeRewardMail : MailSelection {};

struct ResTakeRewardMail {
    std::vector<std::string> MailUidList;
    std::vector<std::string> TimeOutList;

    auto Fields() { return std::tie(MailUidList, TimeOutList); }
};

}  // namespace Data
