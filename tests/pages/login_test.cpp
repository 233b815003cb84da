/*
 * Takes the login page and the creation of a character from the length checks to a saved role,
 * with a service that answers the requests. Registering remembers the account and password and
 * returns to the enter page; logging in leads to the creation page for a new account, or straight
 * to the game when a character exists. Both ways end in PageLinks::startGame, which the fixture
 * replaces with a counter. Refusals made on the device are read at once with view_.Take, while
 * answers from the service are awaited with Shown or PlayUntil.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/storage/key_ring.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "foundation/cache/player_cache.h"
#include "net/host.h"
#include "net/http/service_provider.h"
#include "pages/create_role_page.h"
#include "pages/login_page.h"
#include "pages/login_rules.h"
#include "pages/page_links.h"
#include "tests/pages/pages_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The service client's own messages, noted down among the pages' own; an alert is closed at once.
class NotedScreen final : public net::Screen {
public:
    // Constructing the object makes it the client's one screen, and the destructor takes it away
    // again. It has to live as long as messages are to be noted, and the view it refers to has to
    // outlive it.
    explicit NotedScreen(support::RecordingView& view) : view_(view) { net::SetScreen(this); }
    ~NotedScreen() override { net::SetScreen(nullptr); }
    // A copy would clear the screen on its own destruction while the original was still in use.
    NotedScreen(const NotedScreen&) = delete;
    NotedScreen& operator=(const NotedScreen&) = delete;

    void Fly(const std::string& text) override { view_.Fly(text); }
    void Alert(const std::string& text, std::function<void()> closed) override { view_.Alert(text, std::move(closed)); }

private:
    support::RecordingView& view_;
};

class LoginScreens : public support::PagesTest {
protected:
    LoginScreens() {
        Pages::PageLinks::startGame = [this] { ++started_; };
        page_ = &Show("LoginPage/LoginPage");
        Step();
    }
    // The hook is static and its lambda holds this fixture, so it has to be cleared before
    // started_ goes away.
    ~LoginScreens() override { Pages::PageLinks::startGame = nullptr; }

    engine::InputField& Field(const std::string& path) { return page_->Get<engine::InputField>(path); }
    void Type(const std::string& sub, const std::string& account, const std::string& passwd) {
        Field(sub + "/account").SetText(account);
        Field(sub + "/passwd").SetText(passwd);
    }
    // Starts from the enter page, whose button leads to the register page. After a refusal the
    // register page stays, and the caller has to go back before the next call.
    void Register(const std::string& account, const std::string& passwd) {
        TapOn(page_->At("EnterPage/RegisterBtn"));
        Type("RegisterPage", account, passwd);
        TapOn(page_->At("RegisterPage/ConfirmBtn"));
    }
    void LogIn(const std::string& account, const std::string& passwd) {
        Type("EnterPage", account, passwd);
        TapOn(page_->At("EnterPage/LoginBtn"));
    }
    /// Whether the preference files hold the text anywhere, the journal included.
    bool InPreferences(const std::string& text) const {
        std::string bytes;
        for (const char* name : {"preferences.db", "preferences.db-wal", "preferences.db-journal"}) {
            // A file that does not exist adds no bytes, so it doesn't matter which of the journals
            // is there. Reading raw bytes also finds text that a lookup by key would miss.
            std::ifstream file(profile_.Path() / name, std::ios::binary);
            bytes.append(std::istreambuf_iterator<char>(file), {});
        }
        return bytes.find(text) != std::string::npos;
    }
    engine::Node* CreateRole() { return world_.Root().Find("createRole"); }
    /// Registers an account and logs in with it: the creation page then, or none when it did not open.
    engine::Node* LogInAsNewAccount() {
        // A successful registration fills in the enter page, so the login button can be tapped
        // without typing anything.
        Register("wanderer", "plum-blossom");
        // Waits for the answer and clears its alert, so that callers see just the messages that
        // come later.
        Shown();
        TapOn(page_->At("EnterPage/LoginBtn"));
        if (!PlayUntil([&] { return CreateRole() != nullptr; })) return nullptr;
        Step(2);
        return CreateRole();
    }

    engine::Node* page_ = nullptr;
    int started_ = 0;
};

TEST_F(LoginScreens, LengthsAreCheckedInCharactersBeforeAnythingIsSent) {
    struct Case {
        std::string account, passwd, refusal;
    };
    const std::string ok = "secret-word";
    // Accounts take 4 to 10 characters and passwords 4 to 20. The Chinese names tell characters
    // from bytes: 一二三 is 3 characters but 9 bytes in UTF-8, so a byte count would let it pass, and
    // the ten numerals are 30 bytes, so a byte count would refuse them and blame the account.
    for (const Case& c : std::vector<Case>{
             {"abc", ok, "账号不正确"},
             {"abcdefghijk", ok, "账号不正确"},
             {"", "", "账号不正确"},  // Both wrong: the account's fault only.
             {"一二三", std::string(21, 'x'), "账号不正确"},
             {"abcd", "abc", "密码不正确"},
             {"一二三四五六七八九十", std::string(21, 'x'), "密码不正确"},
         }) {
        LogIn(c.account, c.passwd);
        EXPECT_THAT(view_.Take(), ElementsAre("fly " + c.refusal)) << c.account << " / " << c.passwd;
        Register(c.account, c.passwd);
        EXPECT_THAT(view_.Take(), ElementsAre("fly " + c.refusal)) << c.account << " / " << c.passwd;
        // Back to the enter page, where the next round begins.
        TapOn(page_->At("RegisterPage/BackBtn"));
    }
    // Nothing went out, so nothing was remembered.
    EXPECT_FALSE(PlayerCache::HasKey(Pages::Login::kAccountKey));
    // The longest of both pass: the service answers, and refuses an unknown account.
    LogIn("一二三四五六七八九十", std::string(20, 'x'));
    EXPECT_THAT(Shown(), ElementsAre("alert 账号或密码错误"));
    LogIn("abcd", "abcd");
    EXPECT_THAT(Shown(), ElementsAre("alert 账号或密码错误"));
}

TEST_F(LoginScreens, PasswordsAreMaskedAndKeptOnlyInTheKeyRing) {
    EXPECT_TRUE(Field("EnterPage/passwd").Password());
    EXPECT_TRUE(Field("RegisterPage/passwd").Password());

    Register("wanderer", "plum-blossom");
    EXPECT_THAT(Shown(), ElementsAre("alert 注册完成"));
    // Back on the enter page, filled in, and not logged in.
    EXPECT_TRUE(page_->At("EnterPage").ActiveSelf());
    EXPECT_FALSE(page_->At("RegisterPage").ActiveSelf());
    EXPECT_EQ(Field("EnterPage/account").GetText(), "wanderer");
    EXPECT_EQ(Field("EnterPage/passwd").GetText(), "plum-blossom");
    EXPECT_EQ(started_, 0);
    EXPECT_EQ(engine::TheKeyRing().Get(Pages::Login::kPasswdSecret), "plum-blossom");
    // The account is looked for first to prove that the search reads the right files; without
    // this, not finding the password would mean little.
    EXPECT_TRUE(InPreferences("wanderer"));
    EXPECT_FALSE(InPreferences("plum-blossom"));

    // The same account again is refused by the service's words, and the register page stays.
    Register("wanderer", "other-word");
    EXPECT_THAT(Shown(), ElementsAre("alert 账号已存在"));
    EXPECT_TRUE(page_->At("RegisterPage").ActiveSelf());

    // The next start shows what was remembered.
    page_->Destroy();
    // Lets the old page go before a new one is shown, so that the fields below are filled from
    // what was stored.
    Step();
    page_ = &Show("LoginPage/LoginPage");
    Step();
    EXPECT_EQ(Field("EnterPage/account").GetText(), "wanderer");
    // Still the first password: "other-word" was refused at registration and has not replaced it.
    EXPECT_EQ(Field("EnterPage/passwd").GetText(), "plum-blossom");
}

TEST_F(LoginScreens, ARefusedLoginIsRememberedAndKeepsThePage) {
    Register("wanderer", "plum-blossom");
    Shown();
    LogIn("wanderer", "wrong-word");
    EXPECT_THAT(Shown(), ElementsAre("alert 账号或密码错误"));
    EXPECT_TRUE(page_->ActiveSelf());
    EXPECT_EQ(PlayerCache::RestoreInLocal<std::string>(Pages::Login::kAccountKey), "wanderer");
    // Unlike a refused registration, a refused login does replace the stored password with the one
    // typed. The login token stays empty.
    EXPECT_EQ(engine::TheKeyRing().Get(Pages::Login::kPasswdSecret), "wrong-word");
    EXPECT_EQ(ServiceProvider::loginToken(), "");
    EXPECT_EQ(CreateRole(), nullptr);
}

TEST_F(LoginScreens, TheNoticeOpensAndCloses) {
    TapOn(page_->At("NoticeBtn"));
    // The notice does not open within the tap itself, so the test waits for it.
    ASSERT_TRUE(PlayUntil([&] { return page_->At("NoticePage").ActiveSelf(); }));
    EXPECT_NE(page_->Get<engine::Text>("NoticePage/page/Content/Viewport/Content/Text").GetText(), "");
    TapOn(page_->At("NoticePage/page/Confirm"));
    EXPECT_FALSE(page_->At("NoticePage").ActiveSelf());
}

TEST_F(LoginScreens, ANewAccountCreatesACharacterThatIsSavedAndFoundAgainByLoggingIn) {
    engine::Node* const created = LogInAsNewAccount();
    ASSERT_NE(created, nullptr);
    EXPECT_FALSE(page_->ActiveSelf());
    EXPECT_NE(ServiceProvider::loginToken(), "");
    EXPECT_NE(ServiceProvider::uidTmp, 0);

    engine::Node& create = *created;
    TapOn(create.At("pageOne"));
    TapOn(create.At("pageTwo/headImg"));
    EXPECT_THAT(view_.Take(), ElementsAre("alert " + std::string(MenPai::kHitMaster)));
    TapOn(create.At("pageTwo/headImg/book"));
    // Confirming without a chosen book is refused, and the page stays for the choice below.
    TapOn(create.At("pageThree/yes"));
    EXPECT_THAT(view_.Take(), ElementsAre("fly 你还没有选秘籍呢"));

    engine::Node& list = create.At("pageThree/listOfBook");
    ASSERT_EQ(list.ChildCount(), 8);
    engine::Node& shaolin = create.At("pageThree/bookSelect/shaolin");
    TapOn(list.Child(7));
    EXPECT_TRUE(shaolin.ActiveInHierarchy());
    // Choosing another book hides the picture of the one before. Child(2) is the third book and
    // stands for sect 3, the id that the role carries further down.
    TapOn(list.Child(2));
    EXPECT_FALSE(shaolin.ActiveInHierarchy());
    const auto& sect = *PlanTable::ConfigManager::GetConfigById<PlanTable::MenPai>(3);
    EXPECT_EQ(create.Get<engine::Text>("pageThree/bookDesc").GetText(), sect.Info);
    EXPECT_THAT(create.Get<engine::Text>("pageThree/attributeContent/bookInfo").GetText(), HasSubstr("<color=yellow>"));

    TapOn(create.At("pageThree/yes"));
    auto& name = create.Get<engine::InputField>("namePage/page/Name");
    // Spaces alone count as no name, and so do U+3164 and U+3000, which look blank without being
    // the ordinary space. Five characters are too many, while the name accepted below has four.
    // The forbidden sign is answered by a passing message, not an alert.
    const struct {
        std::string name, shown;
    } refused[] = {
        {"", "alert <color=#c4ae66>小兄弟名字都不愿意告诉我吗？</color>"},
        {"    ", "alert <color=#c4ae66>小兄弟名字都不愿意告诉我吗？</color>"},
        {"\u3164\u3000", "alert <color=#c4ae66>小兄弟名字都不愿意告诉我吗？</color>"},
        {"一二三四五", "alert <color=#c4ae66>小兄弟，我读书少，你名字这么长？</color>"},
        {"张@", "fly 请文明用语"},
    };
    // Each refusal leaves the name page open, so the same field and button serve every case.
    for (const auto& c : refused) {
        name.SetText(c.name);
        TapOn(create.At("namePage/page/Yes"));
        EXPECT_THAT(view_.Take(), ElementsAre(c.shown));
    }
    EXPECT_EQ(started_, 0);
    EXPECT_EQ(std::string(DataBase::GetRoleData().RoleName), "");

    name.SetText("李逍遥客");
    TapOn(create.At("namePage/page/Yes"));
    // Read right after the tap, without waiting: the game starts before the service has confirmed
    // the character. Its confirmation is awaited further down.
    EXPECT_EQ(started_, 1);
    EXPECT_FALSE(create.ActiveSelf());

    // The character is on the live record, and on the device at once: the game's first own save is a minute away.
    const DataBase::RoleData& role = DataBase::GetRoleData();
    const std::optional<std::string> saved = storage_.Get(DataBase::roleDataKey);
    ASSERT_TRUE(saved);
    EXPECT_EQ(std::string(DataBase::StringToRoleData(*saved)->RoleName), "李逍遥客");
    EXPECT_EQ(std::string(role.RoleName), "李逍遥客");
    EXPECT_EQ(role.MenPaiId, 3);
    EXPECT_EQ(role.RoleUid, ServiceProvider::uidTmp);
    EXPECT_EQ(role.GoldCnt, 100);
    // Stops the test on a wrong size, as the loop below looks up a position for every skill of the
    // sect.
    ASSERT_EQ(role.PosSkillList.size(), sect.Skill.size());
    for (size_t i = 0; i < sect.Skill.size(); ++i) {
        // Positions count from 1 and the sect's list from 0, so Skill[0] is at position 1.
        // RoleSkills, in contrast, is keyed by the skill's id.
        EXPECT_EQ(role.PosSkillList.at(static_cast<int32_t>(i + 1)), sect.Skill[i]);
        EXPECT_EQ(role.RoleSkills.at(sect.Skill[i])->Level, 1);
    }
    EXPECT_EQ(role.Package.size(), 3);
    EXPECT_THAT(view_.flown, testing::Contains("3000#100"));
    EXPECT_THAT(Shown(), ElementsAre("fly 创角成功"));

    // A second device logs in to the same character.
    DataBase::SetRoleData(Data::RoleData{});
    // The creation page goes too; otherwise the last check would find the old one. Neither create
    // nor the earlier page_ may be used after this.
    create.Destroy();
    page_->Destroy();
    Step();
    page_ = &Show("LoginPage/LoginPage");
    Step();
    TapOn(page_->At("EnterPage/LoginBtn"));
    // The counter stood at 1 from the creation, so 2 means that this login started the game by
    // itself.
    ASSERT_TRUE(PlayUntil([&] { return started_ == 2; }));
    EXPECT_EQ(std::string(DataBase::GetRoleData().RoleName), "李逍遥客");
    EXPECT_EQ(CreateRole(), nullptr);
}

TEST_F(LoginScreens, TheBeggarsAreJoinedFromTheFirstPicture) {
    engine::Node* const created = LogInAsNewAccount();
    ASSERT_NE(created, nullptr);
    engine::Node& create = *created;
    TapOn(create.At("pageOne/headImg/jitui"));
    const auto shown = view_.Take();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_THAT(shown[0], HasSubstr("(选择加入丐帮)"));
    // Calling an empty std::function throws, so the test first makes sure that the question left
    // an answer to call.
    ASSERT_TRUE(view_.yes);
    view_.yes();
    Step();
    EXPECT_TRUE(create.At("namePage").ActiveInHierarchy());
    // The first picture stays active beneath the name page: this way in skips the choice of a
    // book.
    EXPECT_TRUE(create.At("pageOne").ActiveSelf());
    create.Get<engine::InputField>("namePage/page/Name").SetText("乞儿");
    TapOn(create.At("namePage/page/Yes"));
    EXPECT_EQ(DataBase::GetRoleData().MenPaiId, 10);
}

TEST_F(LoginScreens, ACreationThatTheServiceRefusesIsToldOnceInItsWords) {
    // Brings the service client's messages into the same record as the pages' own, so that a
    // refusal told by both would show up as two entries. It is declared first and stays in place
    // until the test ends.
    const NotedScreen screen(view_);
    engine::Node* const created = LogInAsNewAccount();
    ASSERT_NE(created, nullptr);
    engine::Node& create = *created;
    TapOn(create.At("pageOne/headImg/jitui"));
    // Drops the question about joining, so that the check below sees just what follows the
    // creation.
    view_.Take();
    view_.yes();
    Step();
    create.Get<engine::InputField>("namePage/page/Name").SetText("乞儿");
    // The login has lapsed while the name was chosen.
    ServiceProvider::SetLoginToken("lapsed");
    TapOn(create.At("namePage/page/Yes"));
    EXPECT_THAT(Shown(), ElementsAre("alert 登录已失效，存档未能同步"));
    // The refusal does not hold the player back: the game has started once and the live record
    // keeps the new name.
    EXPECT_EQ(started_, 1);
    EXPECT_EQ(std::string(DataBase::GetRoleData().RoleName), "乞儿");
}

}  // namespace
