/*
 * Runs the entry screen: logging in, registering an account and reading the server notice, each
 * from a button tap. A tap checks the input where there is any and sends a request, and the answer
 * switches the views, reports an error or moves on. Awake binds the fields before the two event
 * methods use them. An answer can arrive after the page is gone, so it holds a handle to the page,
 * while the work that does not need the page is done regardless.
 */
#include "pages/login_page.h"

#include "engine/base/log.h"
#include "engine/platform/app.h"
#include "engine/scene/node.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "foundation/screen/positions.h"
#include "foundation/text/number_text.h"
#include "net/http/service_provider.h"
#include "net/messages/account.h"
#include "net/messages/queries.h"
#include "pages/login_rules.h"
#include "pages/tips.h"
#include "shell/ui/resources_loader.h"
#include "shell/ui/screen_helpers.h"

namespace {

const engine::ComponentType<LoginPage> kType("LoginPage");

// Either side may be null, which is how closing the notice hides it and shows nothing in its
// place.
void Switch(engine::Node* hide, engine::Node* show) {
    if (hide) hide->SetActive(false);
    if (show) show->SetActive(true);
}

}  // namespace

void LoginPage::Awake() {
    engine::Node& root = GetNode();
    EnterPage = &root.At("EnterPage");
    RegisterPage = &root.At("RegisterPage");
    NoticePage = &root.At("NoticePage");
    noticeText_ = &NoticePage->Get<engine::Text>("page/Content/Viewport/Content/Text");
    account_ = &EnterPage->Get<engine::InputField>("account");
    passwd_ = &EnterPage->Get<engine::InputField>("passwd");
    newAccount_ = &RegisterPage->Get<engine::InputField>("account");
    newPasswd_ = &RegisterPage->Get<engine::InputField>("passwd");
    // Passwords are never shown, whatever the template says.
    passwd_->SetPassword(true);
    newPasswd_->SetPassword(true);

    // The taps capture this directly because their buttons sit under the page's own root; the
    // answers from the server use a handle instead.
    Extend::Btn(root.At("NoticeBtn"), [this] { AskNotice(); });
    auto closeNotice = [this] { Switch(NoticePage.Get(), nullptr); };
    Extend::Btn(NoticePage->At("bg"), closeNotice);
    Extend::Btn(NoticePage->At("page/Confirm"), closeNotice);
    Extend::Btn(EnterPage->At("Device"), [] {
        UtilsExtend::CopyToClibord(engine::app::DeviceId());
        Pages::Tips::Fly(kDeviceCopied);
    });
    // This pair of taps swaps the two forms, hiding one before showing the other.
    Extend::Btn(EnterPage->At("RegisterBtn"), [this] { Switch(EnterPage.Get(), RegisterPage.Get()); });
    Extend::Btn(RegisterPage->At("BackBtn"), [this] { Switch(RegisterPage.Get(), EnterPage.Get()); });
    LoginPageEvent();
    RegisterPageEvent();
}

void LoginPage::LoginPageEvent() {
    // The fields are filled by code, not by the player, so their change events are not raised.
    account_->SetTextWithoutNotify(Pages::Login::RememberedAccount());
    passwd_->SetTextWithoutNotify(Pages::Login::RememberedPasswd());
    Extend::Btn(EnterPage->At("LoginBtn"), [this] { Login(); });
}

void LoginPage::RegisterPageEvent() {
    Extend::Btn(RegisterPage->At("ConfirmBtn"), [this] { Register(); });
}

// The texts are copied at the tap, and the same copies are sent, remembered and put into the login
// form. Edits made while the request is under way do not mix in.
void LoginPage::Register() {
    const std::string account = newAccount_->GetText();
    const std::string passwd = newPasswd_->GetText();
    // A refusal is a message to show; input that fails the check is never sent.
    if (auto refusal = Pages::Login::CheckInput(account, passwd)) return Pages::Tips::Fly(*refusal);
    ServiceProvider::SendDataToServer<Data::ReqAccountRegister, Data::ResAccountRegister>(
        Data::Url::AccountRegister,
        [account, passwd](Data::ReqAccountRegister& req) {
            req.Account = account;
            req.Passwd = passwd;
            req.Version = UtilsExtend::FindDigit(engine::app::Version());
            req.DeviceId = engine::app::DeviceId();
            req.DeviceName = engine::app::DeviceName();
            req.DeviceType = engine::app::DeviceType();
        },
        [page = engine::Handle<LoginPage>(this), account, passwd](const std::shared_ptr<Data::ResAccountRegister>& r) {
            // With no answer there is neither an error text nor a success to act on, so the form
            // stays as it is.
            if (!r) return;
            // The service says why it refused; its Succeed flag is not what decides.
            if (!r->ErrMsg.empty()) return Pages::Tips::Alert(r->ErrMsg);
            // Reached only when the service gave no error, so a refused registration does not
            // replace the remembered account. It comes before the page check because it does not
            // need the page.
            Pages::Login::Remember(account, passwd);
            if (page) {
                // Registering does not log the player in; it returns to the login form with the
                // new account filled in, ready for the login button.
                page->account_->SetTextWithoutNotify(account);
                page->passwd_->SetTextWithoutNotify(passwd);
                Switch(page->RegisterPage.Get(), page->EnterPage.Get());
            }
            Pages::Tips::Alert(kRegistered);
        },
        true);
}

// After an accepted login the page hides, then either the game starts or the role creation opens,
// depending on what TakeOver reports.
void LoginPage::Login() {
    const std::string account = account_->GetText();
    const std::string passwd = passwd_->GetText();
    if (auto refusal = Pages::Login::CheckInput(account, passwd)) return Pages::Tips::Fly(*refusal);
    ServiceProvider::SendDataToServer<Data::ReqLoginToGame, Data::ResLoginToGame>(
        Data::Url::LoginToGame,
        [account, passwd](Data::ReqLoginToGame& req) {
            req.Account = account;
            req.Passwd = passwd;
            req.Version = UtilsExtend::FindDigit(engine::app::Version());
            req.DeviceId = engine::app::DeviceId();
        },
        [page = engine::Handle<LoginPage>(this), account, passwd](const std::shared_ptr<Data::ResLoginToGame>& r) {
            // Remembered whatever the answer, so that a mistyped password can be mended rather than typed afresh.
            Pages::Login::Remember(account, passwd);
            // The checks follow the remembering above, so even a request without an answer keeps
            // what was typed.
            if (!r) return;
            if (!r->ErrMsg.empty()) return Pages::Tips::Alert(r->ErrMsg);
            const bool character = Pages::Login::TakeOver(*r);
            // The page is hidden, not destroyed, so it can still open the role creation below.
            // Starting the game does not depend on it.
            if (page) page->GetNode().SetActive(false);
            if (character) {
                Pages::Tips::StartGame();
            } else if (page) {
                page->OpenCreateRole();
            }
        },
        true);
}

void LoginPage::AskNotice() {
    ServiceProvider::SendDataToServer<Data::ReqServerNotice, Data::ResServerNotice>(
        Data::Url::ServerNotice,
        [page = engine::Handle<LoginPage>(this)](const std::shared_ptr<Data::ResServerNotice>& r) {
            // The notice is shown only once its text has come; without an answer, or with the page
            // gone, nothing opens.
            if (!r || !page) return;
            // The text is set before the view appears, so an earlier notice is not seen first.
            page->noticeText_->SetText(r->Notice);
            page->NoticePage->SetActive(true);
        },
        true);
}

void LoginPage::OpenCreateRole() {
    const engine::Node* prefab = ResourcesLoader::LoadPrefab(kCreateRoleTemplate);
    // The role creation is placed beside this page, not in it: the page has just been hidden, and
    // a child would be hidden with it.
    engine::Node* parent = GetNode().Parent();
    if (prefab && parent) engine::Instantiate(*prefab, *parent);
}
