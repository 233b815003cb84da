#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace engine {
class InputField;
class Node;
class Text;
}  // namespace engine

/// The first screen of a device without a character, on the root of "LoginPage/LoginPage": the enter page with the
/// remembered account and password, the register page and the service's notice. A login with a character starts the
/// game; one without opens the character creation, "createRole/createRole", beside this page.
class LoginPage final : public engine::Component {
public:
    static constexpr const char* kDeviceCopied = "已黏贴设备号，如遇到账号丢失可凭此找回";
    static constexpr const char* kRegistered = "注册完成";
    static constexpr const char* kCreateRoleTemplate = "createRole/createRole";

    engine::Handle<engine::Node> EnterPage, RegisterPage, NoticePage;

private:
    void Awake() override;
    void LoginPageEvent();
    void RegisterPageEvent();
    void Login();
    void Register();
    void AskNotice();
    void OpenCreateRole();

    engine::Handle<engine::Text> noticeText_;
    engine::Handle<engine::InputField> account_, passwd_, newAccount_, newPasswd_;
};
