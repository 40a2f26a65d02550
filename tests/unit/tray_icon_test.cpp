/*
 * Tests TTrayIcon and TrayIconRegistry against the headless desktop's scripted tray: identifier
 * allocation, property changes and the shell calls they cause, retries of refused or timed-out
 * adds, recovery after a shell restart, single versus double click timing, and popup menus. The
 * TrayIconTest fixture owns the desktop, a registry on it and one icon that already has an image,
 * so only SetVisible is needed to show it. Shell answers are scripted ahead with scriptAdd or
 * scriptModify, each shell call the icon makes is recorded as a TrayCall, and Describe turns that
 * record into short strings to compare. Time moves only through desktop.advance, which is what
 * fires waiting clicks, add retries and restart answers.
 */
#include "widgets/tray_icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/headless_desktop.h"
#include "ui_printers.h"

namespace {

using headless::TrayCall;
using headless::TrayOp;
using quillo::TrayIconRegistry;
using quillo::TTrayIcon;
using ui::ShellResult;
namespace msg = ui::tray_messages;

// The image the test icons use; an icon without an image cannot be shown.
const ui::IconImage kIcon1{"ICON1"};
// The message every runtime_error carries in these tests, whether the tray refused the icon or no
// identifier was left.
constexpr const char* kUnavailable = "タスクトレイにアイコンを登録できません。";

// Reduces a recorded call to "op:result" so a whole sequence compares as a vector of strings; any
// operation other than Add or Modify prints as delete, and any result other than Ok or TimedOut as
// failed.
std::string Describe(const TrayCall& call) {
  const char* op = call.op == TrayOp::Add ? "add" : call.op == TrayOp::Modify ? "modify" : "delete";
  const char* result = call.result == ShellResult::Ok         ? "ok"
                       : call.result == ShellResult::TimedOut ? "timeout"
                                                              : "failed";
  return std::string(op) + ":" + result;
}

std::vector<std::string> Describe(const std::vector<TrayCall>& calls) {
  std::vector<std::string> out;
  for (const TrayCall& call : calls) out.push_back(Describe(call));
  return out;
}

// Joins n copies of s; n of zero or less gives an empty string.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Any button other than left or right prints as middle.
std::string ButtonName(ui::MouseButton b) {
  return b == ui::MouseButton::Left ? "left" : b == ui::MouseButton::Right ? "right" : "middle";
}

// Prints the held buttons as L, R and M inside braces and folds any of Shift, Ctrl or Alt into a
// single "+keys", so {L} means only the left button is down and {} means none.
std::string Flags(ui::Modifiers m) {
  std::string s = "{";
  if (m.left) s += "L";
  if (m.right) s += "R";
  if (m.middle) s += "M";
  if (m.shift || m.ctrl || m.alt) s += "+keys";
  return s + "}";
}

class TrayIconTest : public ::testing::Test {
 protected:
  // A fixed double-click time of 500 ms makes click timings predictable; the icon gets its image
  // here but stays hidden until a test shows it.
  TrayIconTest() {
    desktop.setDoubleClickTime(500);
    icon = std::make_unique<TTrayIcon>(registry);
    icon->SetIcon(kIcon1);
  }

  // Handlers that write what happened, with the virtual time, into the log.
  void Record(TTrayIcon& target) {
    target.OnClick = [this](TTrayIcon&) { Log("click"); };
    target.OnDblClick = [this](TTrayIcon&) { Log("dbl"); };
  }
  // Unlike Log, the mouse entries carry the button, held buttons and cursor position but no time
  // stamp.
  void RecordMouse(TTrayIcon& target) {
    target.OnMouseDown = [this](TTrayIcon&, ui::MouseButton b, ui::Modifiers m, ui::Point p) {
      LogMouse("down", b, m, p);
    };
    target.OnMouseUp = [this](TTrayIcon&, ui::MouseButton b, ui::Modifiers m, ui::Point p) {
      LogMouse("up", b, m, p);
    };
    target.OnMouseMove = [this](TTrayIcon&, ui::Modifiers m, ui::Point p) {
      log.push_back("move " + Flags(m) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
    };
  }
  // Stamps each entry with the desktop's virtual clock, so an expected string such as click@250
  // pins both the event and its moment.
  void Log(const std::string& what) { log.push_back(what + "@" + std::to_string(desktop.now())); }
  void LogMouse(const char* what, ui::MouseButton b, ui::Modifiers m, ui::Point p) {
    log.push_back(std::string(what) + " " + ButtonName(b) + " " + Flags(m) + " " +
                  std::to_string(p.x) + "," + std::to_string(p.y));
  }

  // Clears the call record after showing, so a test sees only the calls its own steps cause and
  // not the first add.
  void Show() {
    icon->SetVisible(true);
    desktop.tray().clearCalls();
  }
  void Send(std::uint32_t message) { desktop.tray().notify(icon->IconID(), message); }

  // Declared before the registry and the icon so it is built first and destroyed last; the icon's
  // destructor still sends its delete to this tray.
  headless::Desktop desktop;
  TrayIconRegistry registry{desktop};
  std::unique_ptr<TTrayIcon> icon;
  std::vector<std::string> log;
};

// ---- identifiers ----

TEST(TrayIconRegistryTest, IdentifiersFollowTheLastOneAndNeverMeetALiveOne) {
  headless::Desktop desktop;
  TrayIconRegistry registry(desktop);
  auto a = std::make_unique<TTrayIcon>(registry);
  auto b = std::make_unique<TTrayIcon>(registry);
  auto c = std::make_unique<TTrayIcon>(registry);
  // Identifiers count up from 1 in creation order, and Find maps an identifier back to its live
  // icon.
  EXPECT_EQ(a->IconID(), 1);
  EXPECT_EQ(b->IconID(), 2);
  EXPECT_EQ(c->IconID(), 3);
  EXPECT_EQ(registry.Find(2), b.get());

  // Only the last identifier comes back after its icon is gone.
  c.reset();
  EXPECT_EQ(registry.Find(3), nullptr);
  // With 1 and 2 still live, the next identifier follows the last live one, so 3 is handed out
  // again.
  auto d = std::make_unique<TTrayIcon>(registry);
  EXPECT_EQ(d->IconID(), 3);

  // A gap in the middle is not filled: the next one follows the last entry.
  b.reset();
  // Live icons are now 1 and 3, so the next is 4 even though 2 is free.
  auto e = std::make_unique<TTrayIcon>(registry);
  EXPECT_EQ(e->IconID(), 4);
  EXPECT_EQ(registry.Find(1), a.get());
  EXPECT_EQ(registry.Find(4), e.get());

  // Empty again: start over at 1.
  a.reset();
  d.reset();
  e.reset();
  EXPECT_EQ(registry.Count(), 0U);
  // The temporary icon lives only for this expression, so it leaves the registry empty again.
  EXPECT_EQ(TTrayIcon(registry).IconID(), 1);
}

TEST(TrayIconRegistryTest, AtMostOneHundredIconsExist) {
  headless::Desktop desktop;
  TrayIconRegistry registry(desktop);
  std::vector<std::unique_ptr<TTrayIcon>> icons;
  // Fills identifiers 1 to 100.
  for (int i = 0; i < 100; ++i) icons.push_back(std::make_unique<TTrayIcon>(registry));
  EXPECT_EQ(icons.back()->IconID(), 100);
  // The 101st constructor throws, so no icon is made and the count stays at 100.
  try {
    TTrayIcon extra(registry);
    ADD_FAILURE() << "the 101st icon was created";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), kUnavailable);
  }
  EXPECT_EQ(registry.Count(), 100U);
  // Erasing index 10 frees identifier 11, yet the new icon follows the last entry, 100, and gets
  // 101: the limit caps how many icons exist, not the values of their identifiers.
  icons.erase(icons.begin() + 10);
  EXPECT_EQ(TTrayIcon(registry).IconID(), 101);
}

// ---- properties ----

TEST_F(TrayIconTest, DefaultsOfANewIcon) {
  TTrayIcon fresh(registry);
  EXPECT_FALSE(fresh.Visible());
  EXPECT_TRUE(fresh.Icon().empty());
  EXPECT_EQ(fresh.TipHelp(), "TipHelp");
  EXPECT_TRUE(fresh.Enabled());
  EXPECT_TRUE(fresh.AutoPopup());
  EXPECT_EQ(fresh.AnimateRate(), 500);
  EXPECT_EQ(fresh.LBPopupMenu(), nullptr);
  EXPECT_EQ(fresh.RBPopupMenu(), nullptr);
}

TEST_F(TrayIconTest, VisibleWithoutAnImageStaysFalseAndAddsNothing) {
  // Showing needs an image: without one SetVisible(true) leaves Visible false and sends nothing to
  // the tray.
  TTrayIcon bare(registry);
  bare.SetVisible(true);
  EXPECT_FALSE(bare.Visible());
  EXPECT_FALSE(bare.Registered());
  EXPECT_TRUE(desktop.tray().calls().empty());
  EXPECT_EQ(desktop.tray().icon(bare.IconID()), nullptr);
}

TEST_F(TrayIconTest, ShowChangeAndHide) {
  // Before the icon is shown, changes stay in the icon; once shown, each change of tip or image
  // sends one modify and hiding sends the delete, giving the four calls checked at the end.
  icon->SetTipHelp("Quillo");
  EXPECT_TRUE(desktop.tray().calls().empty()) << "nothing is sent before the icon is shown";

  icon->SetVisible(true);
  EXPECT_TRUE(icon->Registered());
  ASSERT_NE(desktop.tray().icon(icon->IconID()), nullptr);
  EXPECT_EQ(*desktop.tray().icon(icon->IconID()), (ui::TrayIconData{1, kIcon1, "Quillo"}));

  icon->SetTipHelp("Quillo (現在 3 Line)");
  icon->SetIcon(ui::IconImage{"OTHER"});
  EXPECT_EQ(*desktop.tray().icon(1), (ui::TrayIconData{1, {"OTHER"}, "Quillo (現在 3 Line)"}));

  icon->SetVisible(false);
  EXPECT_FALSE(icon->Registered());
  EXPECT_EQ(desktop.tray().icon(1), nullptr);
  EXPECT_EQ(Describe(desktop.tray().calls()),
            (std::vector<std::string>{"add:ok", "modify:ok", "modify:ok", "delete:ok"}));
}

TEST_F(TrayIconTest, TakingTheImageAwayHidesTheIcon) {
  // Clearing the image of a shown icon deletes it from the tray and turns Visible off as well.
  Show();
  icon->SetIcon({});
  EXPECT_FALSE(icon->Visible());
  EXPECT_FALSE(icon->Registered());
  EXPECT_EQ(Describe(desktop.tray().calls()), std::vector<std::string>{"delete:ok"});
}

TEST_F(TrayIconTest, DestroyingAShownIconTakesItOutOfTheArea) {
  // The destructor of a shown icon sends the delete and takes its identifier out of the registry.
  Show();
  const std::int32_t id = icon->IconID();
  icon.reset();
  EXPECT_EQ(desktop.tray().icon(id), nullptr);
  EXPECT_EQ(Describe(desktop.tray().calls()), std::vector<std::string>{"delete:ok"});
  EXPECT_EQ(registry.Find(id), nullptr);
}

TEST_F(TrayIconTest, EmptyTipSendsNoTooltip) {
  icon->SetTipHelp("");
  icon->SetVisible(true);
  EXPECT_EQ(desktop.tray().icon(icon->IconID())->tip, "");
}

TEST_F(TrayIconTest, ARefusedChangeIsThrownAndKeepsTheNewValue) {
  // A failed modify throws, but the icon has already stored the new tip and stays registered, so
  // afterwards the icon's tip and the tray's can differ.
  Show();
  desktop.tray().scriptModify(ShellResult::Failed);
  try {
    icon->SetTipHelp("new tip");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), kUnavailable);
  }
  EXPECT_EQ(icon->TipHelp(), "new tip");
  EXPECT_TRUE(icon->Registered());
}

TEST_F(TrayIconTest, AnimateRateIsAtLeast100) {
  // Rates below 100 are raised to 100; 250 is kept as given.
  icon->SetAnimateRate(50);
  EXPECT_EQ(icon->AnimateRate(), 100);
  icon->SetAnimateRate(250);
  EXPECT_EQ(icon->AnimateRate(), 250);
}

// ---- the tip's 62 bytes ----

TEST_F(TrayIconTest, TipKeepsItsFirst62AnsiBytes) {
  // The limit counts bytes of the ANSI code page, where a kanji takes two bytes and half-width
  // katakana one, and a character that would cross byte 62 is dropped whole. For example, 61 a's
  // plus a kanji would need 63 bytes, so only the a's stay; 32 kanji are 64 bytes, so 31 (62
  // bytes) remain.
  struct Case {
    const char* what;
    std::string tip;
    std::string kept;
  };
  const std::string a60(60, 'a');
  const std::string a61(61, 'a');
  const std::vector<Case> cases = {
      {"ASCII of 70 bytes", std::string(70, 'x'), std::string(62, 'x')},
      {"kanji ending on byte 62", a60 + "現", a60 + "現"},
      {"kanji that would split at byte 62", a61 + "現在", a61},
      {"half-width katakana take one byte", a61 + "ｸｲﾙ", a61 + "ｸ"},
      {"32 kanji: 31 fit", Repeat("線", 32), Repeat("線", 31)},
      {"short text", "Quillo (現在 12 Line)", "Quillo (現在 12 Line)"},
  };
  for (const Case& c : cases) {
    icon->SetTipHelp(c.tip);
    EXPECT_EQ(icon->TipHelp(), c.kept) << c.what;
  }
}

TEST_F(TrayIconTest, TheSameTipAgainSendsNothing) {
  // Only one modify is sent: the repeated long tip and the one differing only past byte 62 both
  // trim to the text already stored, so nothing changes.
  Show();
  const std::string longTip(70, 'x');
  icon->SetTipHelp(longTip);
  EXPECT_EQ(desktop.tray().calls().size(), 1U);
  icon->SetTipHelp(longTip);
  // Differs only beyond byte 62: the stored text would be the same.
  icon->SetTipHelp(std::string(62, 'x') + "yyyy");
  EXPECT_EQ(desktop.tray().calls().size(), 1U);
  EXPECT_EQ(desktop.tray().icon(icon->IconID())->tip, std::string(62, 'x'));
}

// ---- adding, with the shell's time-outs ----

TEST_F(TrayIconTest, ATimedOutAddIsRetriedAsModifyThenAdd) {
  // A timed-out add is followed by a modify that asks whether the shell took the icon anyway; only
  // a failed modify leads to another add, and the icon gives up after five such retries.
  struct Case {
    const char* what;
    std::vector<ShellResult> adds;  // scripted answers to the adds, in order
    bool firstCarriedOut;           // the first, timed-out add was carried out anyway
    std::vector<std::string> calls;
    bool registered;
  };
  const auto T = ShellResult::TimedOut;
  const auto F = ShellResult::Failed;
  const auto O = ShellResult::Ok;
  // In the six time-out case the calls are the first add plus five modify-and-add retries, eleven
  // in all, and then the icon throws; in the fifth-retry case the eleventh call is the add that
  // works.
  const std::vector<Case> cases = {
      {"time-out, then the add works",
       {T, O},
       false,
       {"add:timeout", "modify:failed", "add:ok"},
       true},
      {"time-out, but the shell took it", {T}, true, {"add:timeout", "modify:ok"}, true},
      {"another error fails at once", {F}, false, {"add:failed"}, false},
      {"time-out, then another error",
       {T, F},
       false,
       {"add:timeout", "modify:failed", "add:failed"},
       false},
      {"six time-outs give up after five retries",
       {T, T, T, T, T, T},
       false,
       {"add:timeout", "modify:failed", "add:timeout", "modify:failed", "add:timeout",
        "modify:failed", "add:timeout", "modify:failed", "add:timeout", "modify:failed",
        "add:timeout"},
       false},
      {"the fifth retry succeeds",
       {T, T, T, T, T, O},
       false,
       {"add:timeout", "modify:failed", "add:timeout", "modify:failed", "add:timeout",
        "modify:failed", "add:timeout", "modify:failed", "add:timeout", "modify:failed", "add:ok"},
       true},
  };
  // Each case builds its own desktop, registry and icon, so the scripted answers and the call
  // record start empty.
  for (const Case& c : cases) {
    headless::Desktop d;
    TrayIconRegistry r(d);
    TTrayIcon i(r);
    i.SetIcon(kIcon1);
    for (std::size_t k = 0; k < c.adds.size(); ++k) {
      // Only the first add can be marked as carried out despite its time-out; in that case the
      // modify that follows succeeds and no second add is sent.
      d.tray().scriptAdd(c.adds[k], k == 0 && c.firstCarriedOut);
    }
    bool threw = false;
    try {
      i.SetVisible(true);
    } catch (const std::runtime_error& e) {
      threw = true;
      EXPECT_STREQ(e.what(), kUnavailable) << c.what;
    }
    EXPECT_EQ(Describe(d.tray().calls()), c.calls) << c.what;
    EXPECT_EQ(i.Registered(), c.registered) << c.what;
    EXPECT_EQ(threw, !c.registered) << c.what;
    // Visible stays true even when the add fails, which keeps the icon waiting for the timed
    // retries tested below.
    EXPECT_TRUE(i.Visible()) << c.what;
    EXPECT_EQ(d.tray().icon(i.IconID()) != nullptr, c.registered) << c.what;
  }
}

// After the throw the icon retries the add every kAddRetryMs, and a tip set meanwhile goes out
// with the add that finally works.
TEST_F(TrayIconTest, AnIconTheShellRefusedIsOfferedAgainUntilItShows) {
  desktop.tray().scriptAdd(ShellResult::Failed);  // the first try
  desktop.tray().scriptAdd(ShellResult::Failed);  // the first retry
  EXPECT_THROW(icon->SetVisible(true), std::runtime_error);
  icon->SetTipHelp("Quillo (現在 0 Line)");  // not shown: nothing to modify
  desktop.tray().clearCalls();

  // One millisecond short of the period nothing is sent; the retry fires exactly at kAddRetryMs.
  desktop.advance(quillo::kAddRetryMs - 1);
  EXPECT_TRUE(desktop.tray().calls().empty());
  desktop.advance(1);
  EXPECT_EQ(Describe(desktop.tray().calls()), std::vector<std::string>{"add:failed"});
  // With no answer left scripted, the next retry's add succeeds.
  desktop.advance(quillo::kAddRetryMs);
  EXPECT_EQ(Describe(desktop.tray().calls()), (std::vector<std::string>{"add:failed", "add:ok"}));
  EXPECT_TRUE(icon->Registered());
  EXPECT_EQ(desktop.tray().icon(icon->IconID())->tip, "Quillo (現在 0 Line)");

  // Once on show, nothing more is tried.
  desktop.advance(10 * quillo::kAddRetryMs);
  EXPECT_EQ(desktop.tray().calls().size(), 2U);
}

// Hiding a waiting icon cancels its retries, so the first failed add stays the only call.
TEST_F(TrayIconTest, HidingStopsTheRetries) {
  desktop.tray().scriptAdd(ShellResult::Failed);
  EXPECT_THROW(icon->SetVisible(true), std::runtime_error);
  icon->SetVisible(false);
  desktop.advance(10 * quillo::kAddRetryMs);
  EXPECT_EQ(Describe(desktop.tray().calls()), std::vector<std::string>{"add:failed"});
  EXPECT_EQ(desktop.tray().icon(icon->IconID()), nullptr);
}

// The icon is destroyed 1 ms before its retry would fire, and no call follows: the retry does not
// outlive the icon.
TEST_F(TrayIconTest, DestroyingAWaitingIconStopsTheRetries) {
  desktop.tray().scriptAdd(ShellResult::Failed);
  EXPECT_THROW(icon->SetVisible(true), std::runtime_error);
  desktop.advance(quillo::kAddRetryMs - 1);
  icon.reset();
  desktop.tray().clearCalls();
  desktop.advance(10 * quillo::kAddRetryMs);
  EXPECT_TRUE(desktop.tray().calls().empty());
}

// ---- the shell restarts ----

TEST_F(TrayIconTest, ARestartedShellGetsTheVisibleIconsBackOnceTheAnnouncementIsOver) {
  Show();
  icon->SetTipHelp("Quillo (現在 2 Line)");
  // A hidden icon with an image is made beside the shown one to prove that only visible icons come
  // back after the restart.
  TTrayIcon hidden(registry);
  hidden.SetIcon(kIcon1);
  desktop.tray().clearCalls();

  // restartShell drops the tray's icons and announces the restart; the icon answers only after
  // kShellRestartQuietMs of quiet.
  desktop.tray().restartShell();
  EXPECT_TRUE(desktop.tray().calls().empty());
  desktop.advance(quillo::kShellRestartQuietMs - 1);
  EXPECT_TRUE(desktop.tray().calls().empty());
  desktop.advance(1);
  // The new shell refuses a change of an icon it does not know: removed and added anew.
  EXPECT_EQ(Describe(desktop.tray().calls()),
            (std::vector<std::string>{"modify:failed", "delete:failed", "add:ok"}));
  EXPECT_TRUE(icon->Registered());
  ASSERT_NE(desktop.tray().icon(icon->IconID()), nullptr);
  EXPECT_EQ(desktop.tray().icon(icon->IconID())->tip, "Quillo (現在 2 Line)");
  EXPECT_EQ(desktop.tray().icon(hidden.IconID()), nullptr);
}

TEST_F(TrayIconTest, ARestartAnnouncedWhileTheIconShowsOnlyChangesIt) {
  // When the icon survived the announcement, the first modify after the quiet period succeeds and
  // no delete or add follows, leaving one icon with the current tip.
  Show();
  icon->SetTipHelp("Quillo (現在 1 Line)");
  desktop.tray().clearCalls();
  desktop.tray().announceShellRestart();
  desktop.advance(quillo::kShellRestartQuietMs);
  EXPECT_EQ(Describe(desktop.tray().calls()), (std::vector<std::string>{"modify:ok"}));
  ASSERT_EQ(desktop.tray().icons().size(), 1U);
  EXPECT_EQ(desktop.tray().icons()[0].tip, "Quillo (現在 1 Line)");
  EXPECT_TRUE(icon->Registered());
}

// Any program may broadcast the announcement, and each change of the icon can keep the shell
// and this thread busy (Wine's tray waits about 2 s when it hides or shows its window): a burst
// is answered once, after its end, whether the icon survived it or not.
TEST_F(TrayIconTest, ABurstOfAnnouncementsIsAnsweredOnceAfterItsEnd) {
  struct Case {
    const char* what;
    bool shellRestarts;  // the icons are gone, or the announcement came while they showed
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"the icon still shows", false, {"modify:ok"}},
      {"the shell lost the icon", true, {"modify:failed", "delete:failed", "add:ok"}},
  };
  // Each case uses a fresh shown icon, then sends ten announcements half a quiet period apart, so
  // the answer comes only kShellRestartQuietMs after the last of them and not once per
  // announcement.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    icon = std::make_unique<TTrayIcon>(registry);
    icon->SetIcon(kIcon1);
    Show();
    desktop.tray().clearCalls();
    for (int i = 0; i < 10; ++i) {
      if (c.shellRestarts) {
        desktop.tray().restartShell();
      } else {
        desktop.tray().announceShellRestart();
      }
      desktop.advance(quillo::kShellRestartQuietMs / 2);  // well inside the burst
    }
    EXPECT_TRUE(desktop.tray().calls().empty()) << "nothing during the burst";
    desktop.advance(quillo::kShellRestartQuietMs);
    EXPECT_EQ(Describe(desktop.tray().calls()), c.calls);
    EXPECT_EQ(desktop.tray().icons().size(), 1U);
    EXPECT_TRUE(icon->Registered());
    desktop.tray().clearCalls();
    desktop.advance(10 * quillo::kShellRestartQuietMs);
    EXPECT_TRUE(desktop.tray().calls().empty()) << "nothing more afterwards";
    // The icon is destroyed before the next case, so that case starts with an empty tray and its
    // single icon is the only one counted.
    icon.reset();
  }
}

TEST_F(TrayIconTest, AChangeTheShellRefusesAfterAnAnnouncementRemovesAndAddsTheIcon) {
  // A timed-out modify after an announcement counts as a refusal: the icon deletes and adds
  // itself, and the delete succeeds here because the shell still had the icon.
  Show();
  desktop.tray().clearCalls();
  desktop.tray().scriptModify(ShellResult::TimedOut);
  desktop.tray().announceShellRestart();
  desktop.advance(quillo::kShellRestartQuietMs);
  EXPECT_EQ(Describe(desktop.tray().calls()),
            (std::vector<std::string>{"modify:timeout", "delete:ok", "add:ok"}));
  EXPECT_EQ(desktop.tray().icons().size(), 1U);
  EXPECT_TRUE(icon->Registered());
}

TEST_F(TrayIconTest, AnIconHiddenOrDestroyedDuringTheBurstIsNotShownAgain) {
  // Hiding, and later destroying, the icon within the quiet period cancels the pending answer, so
  // no modify, delete or add is sent afterwards.
  Show();
  desktop.tray().announceShellRestart();
  icon->SetVisible(false);
  desktop.tray().clearCalls();
  desktop.advance(quillo::kShellRestartQuietMs);
  EXPECT_TRUE(desktop.tray().calls().empty());
  EXPECT_TRUE(desktop.tray().icons().empty());

  icon->SetVisible(true);
  desktop.tray().announceShellRestart();
  icon.reset();
  desktop.tray().clearCalls();
  desktop.advance(quillo::kShellRestartQuietMs);
  EXPECT_TRUE(desktop.tray().calls().empty());
}

TEST_F(TrayIconTest, AShellThatRestartsBusyIsAskedAgainLater) {
  // The add after the restart is scripted to fail; the icon then stays visible but unregistered,
  // and the regular retry adds it kAddRetryMs later.
  Show();
  desktop.tray().scriptAdd(ShellResult::Failed);
  desktop.tray().restartShell();  // no error escapes into the notification
  desktop.advance(quillo::kShellRestartQuietMs);
  EXPECT_FALSE(icon->Registered());
  EXPECT_TRUE(icon->Visible());
  desktop.advance(quillo::kAddRetryMs);
  EXPECT_TRUE(icon->Registered());
  EXPECT_NE(desktop.tray().icon(icon->IconID()), nullptr);
}

TEST_F(TrayIconTest, ARestartTriesAWaitingIconAsSoonAsTheAnnouncementIsOver) {
  // An icon waiting on its retry is added as soon as the quiet period ends, earlier than its own
  // retry, and its retry timer sends no second add afterwards.
  desktop.tray().scriptAdd(ShellResult::Failed);
  EXPECT_THROW(icon->SetVisible(true), std::runtime_error);
  desktop.tray().clearCalls();
  desktop.tray().restartShell();
  desktop.advance(quillo::kShellRestartQuietMs);
  EXPECT_EQ(Describe(desktop.tray().calls()), (std::vector<std::string>{"add:ok"}));
  EXPECT_TRUE(icon->Registered());
  desktop.tray().clearCalls();
  desktop.advance(10 * quillo::kAddRetryMs);
  EXPECT_TRUE(desktop.tray().calls().empty());
}

// ---- single and double clicks ----

enum class Act { Down, Up, Dbl, Disable, Enable };
// One scripted step: a virtual time in milliseconds and the tray message to send, or the change of
// Enabled to make, at that time.
struct Step {
  std::uint64_t at;
  Act act;
};

struct ClickCase {
  const char* what;
  std::vector<Step> steps;
  std::vector<std::string> events;
};

// Traced: a release at 100 fires the click at 650; a double-click message cancels the waiting
// click and fires OnDblClick at once, and its release starts no wait, so the press and release at
// 400 and 500 in the triple click fire at 1050. A press at 649 is still inside the wait and ends
// it with no event, while one at 650 finds the first click already run. Disabling drops a waiting
// click, and enabling again does not bring it back.
TEST_F(TrayIconTest, SingleAndDoubleClickTiming) {
  // Double-click time 500 ms: a single click shows 550 ms after its release.
  const std::vector<ClickCase> cases = {
      {"single click", {{0, Act::Down}, {100, Act::Up}}, {"click@650"}},
      {"double click",
       {{0, Act::Down}, {100, Act::Up}, {200, Act::Dbl}, {300, Act::Up}},
       {"dbl@200"}},
      {"triple click",
       {{0, Act::Down},
        {100, Act::Up},
        {200, Act::Dbl},
        {300, Act::Up},
        {400, Act::Down},
        {500, Act::Up}},
       {"dbl@200", "click@1050"}},
      {"double click held past the deadline",
       {{0, Act::Down}, {100, Act::Up}, {200, Act::Dbl}, {900, Act::Up}},
       {"dbl@200"}},
      {"two slow clicks are two single clicks",
       {{0, Act::Down}, {100, Act::Up}, {1000, Act::Down}, {1100, Act::Up}},
       {"click@650", "click@1650"}},
      {"disabled", {{0, Act::Disable}, {10, Act::Down}, {20, Act::Up}, {30, Act::Dbl}}, {}},
      {"disabled while the click waits",
       {{0, Act::Down}, {100, Act::Up}, {300, Act::Disable}, {400, Act::Enable}},
       {}},
      {"enabled again, clicks work",
       {{0, Act::Disable}, {10, Act::Enable}, {20, Act::Down}, {30, Act::Up}},
       {"click@580"}},
      {"a second click 1 ms before the deadline ends the wait",
       {{0, Act::Down}, {100, Act::Up}, {649, Act::Down}, {649, Act::Up}},
       {}},
      {"a second click at the deadline is a click of its own",
       {{0, Act::Down}, {100, Act::Up}, {650, Act::Down}, {650, Act::Up}},
       {"click@650", "click@1200"}},
  };
  // Each case gets its own desktop and icon, so clocks, timers and handlers never carry over
  // between cases.
  for (const ClickCase& c : cases) {
    headless::Desktop d;
    d.setDoubleClickTime(500);
    TrayIconRegistry r(d);
    TTrayIcon i(r);
    i.SetIcon(kIcon1);
    i.SetVisible(true);
    std::vector<std::string> events;
    i.OnClick = [&](TTrayIcon&) { events.push_back("click@" + std::to_string(d.now())); };
    i.OnDblClick = [&](TTrayIcon&) { events.push_back("dbl@" + std::to_string(d.now())); };
    for (const Step& s : c.steps) {
      // Moves the clock to the step's time; steps must be listed in rising time, since the
      // unsigned difference would otherwise wrap.
      d.advance(s.at - d.now());
      switch (s.act) {
        case Act::Down:
          d.tray().notify(i.IconID(), msg::kLeftDown);
          break;
        case Act::Up:
          d.tray().notify(i.IconID(), msg::kLeftUp);
          break;
        case Act::Dbl:
          d.tray().notify(i.IconID(), msg::kLeftDblClk);
          break;
        case Act::Disable:
          i.SetEnabled(false);
          break;
        case Act::Enable:
          i.SetEnabled(true);
          break;
      }
    }
    // 5000 ms is long past any wait, so every waiting click has run or been dropped before the
    // checks, and ClickPending must be false.
    d.advance(5000);
    EXPECT_EQ(events, c.events) << c.what;
    EXPECT_FALSE(i.ClickPending()) << c.what;
  }
}

// The wait is read after construction from the system's double-click time: with 200 set after the
// fixture's 500, the click fires at 200 + 50 = 250.
TEST_F(TrayIconTest, TheClickWaitFollowsTheSystemsDoubleClickTime) {
  Record(*icon);
  Show();
  desktop.setDoubleClickTime(200);
  Send(msg::kLeftDown);
  Send(msg::kLeftUp);
  EXPECT_TRUE(icon->ClickPending());
  desktop.advance(249);
  EXPECT_TRUE(log.empty());
  desktop.advance(1);
  EXPECT_EQ(log, std::vector<std::string>{"click@250"});
}

// With an OnMouseUp handler set, the release goes to that handler and no click wait starts, so
// even after 2000 ms only the down and up entries appear.
TEST_F(TrayIconTest, WithOnMouseUpSetAReleaseIsNoClick) {
  Record(*icon);
  RecordMouse(*icon);
  Show();
  desktop.setCursor({13, 32});
  Send(msg::kLeftDown);
  Send(msg::kLeftUp);
  desktop.advance(2000);
  EXPECT_EQ(log, (std::vector<std::string>{"down left {L} 13,32", "up left {L} 13,32"}));
}

// The position logged is the desktop's cursor position; a right double-click, the unlisted value
// 0x209 and zero all produce no event.
TEST_F(TrayIconTest, MouseNotificationsBecomeEvents) {
  RecordMouse(*icon);
  Show();
  struct Case {
    std::uint32_t message;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {msg::kMouseMove, {"move {} 40,790"}},
      {msg::kLeftDown, {"down left {L} 40,790"}},
      {msg::kRightDown, {"down right {R} 40,790"}},
      {msg::kRightUp, {"up right {R} 40,790"}},
      {msg::kRightDblClk, {}},
      {msg::kMiddleDown, {"down middle {M} 40,790"}},
      {msg::kMiddleUp, {"up middle {M} 40,790"}},
      {0x209, {}},
      {0x0, {}},
  };
  desktop.setCursor({40, 790});
  for (const Case& c : cases) {
    log.clear();
    Send(c.message);
    EXPECT_EQ(log, c.events) << "message 0x" << std::hex << c.message;
  }
}

// Notifications for an identifier no icon has, or for 0, are dropped without reaching the shown
// icon or starting a click wait.
TEST_F(TrayIconTest, NotificationsForUnknownIdentifiersAreIgnored) {
  Record(*icon);
  RecordMouse(*icon);
  Show();
  desktop.tray().notify(icon->IconID() + 1, msg::kLeftDown);
  desktop.tray().notify(icon->IconID() + 1, msg::kLeftUp);
  desktop.tray().notify(0, msg::kLeftDblClk);
  desktop.advance(2000);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(icon->ClickPending());
}

TEST_F(TrayIconTest, EachIconHearsOnlyItsOwnNotifications) {
  // second is created while the fixture icon lives, so it gets identifier 2; dispatch by
  // identifier runs only its handler, which receives second as sender.
  TTrayIcon second(registry);
  second.SetIcon(kIcon1);
  second.SetVisible(true);
  Show();
  std::vector<std::string> heard;
  icon->OnDblClick = [&](TTrayIcon& sender) {
    heard.push_back("first:" + std::to_string(sender.IconID()));
  };
  second.OnDblClick = [&](TTrayIcon& sender) {
    heard.push_back("second:" + std::to_string(sender.IconID()));
  };
  desktop.tray().notify(second.IconID(), msg::kLeftDblClk);
  EXPECT_EQ(heard, std::vector<std::string>{"second:2"});
}

// The double-click handler destroys the icon it was called for; the release that follows is
// addressed to a gone identifier, and the time that passes must fire nothing of the dead icon.
TEST_F(TrayIconTest, AHandlerMayDestroyTheIcon) {
  Show();
  const std::int32_t id = icon->IconID();
  icon->OnDblClick = [this](TTrayIcon&) { icon.reset(); };
  desktop.tray().notify(id, msg::kLeftDblClk);
  EXPECT_EQ(icon, nullptr);
  desktop.tray().notify(id, msg::kLeftUp);  // the release of the pair finds no icon
  desktop.advance(2000);
}

TEST_F(TrayIconTest, AClickWaitingWhenTheIconGoesNeverRuns) {
  // Destroying the icon while its click still waits drops that click, so the counter stays at
  // zero.
  int clicks = 0;
  icon->OnClick = [&](TTrayIcon&) { ++clicks; };
  Show();
  Send(msg::kLeftDown);
  Send(msg::kLeftUp);
  icon.reset();
  desktop.advance(2000);
  EXPECT_EQ(clicks, 0);
}

// ---- menus ----

class TrayMenuTest : public TrayIconTest {
 protected:
  // The Exit item destroys the fixture icon from inside the menu command, so the tests can destroy
  // an icon while its own notification is being handled.
  TrayMenuTest() {
    menu = desktop.createPopupMenu(nullptr);
    menu->items().add("mnuAddLine", "線の追加").setOnClick([this] { Log("mnuAddLine"); });
    menu->items().add("mnuExit", "終了").setOnClick([this] {
      Log("mnuExit");
      icon.reset();
    });
    Record(*icon);
    RecordMouse(*icon);
    Show();
    desktop.setCursor({13, 32});
  }
  std::unique_ptr<ui::PopupMenu> menu;
};

// A right press with a right-button menu and AutoPopup on opens the menu at the cursor and runs
// the scripted choice during that press; OnMouseDown is not called, so the log holds only the
// command.
TEST_F(TrayMenuTest, ARightPressPopsTheMenuUpAtTheCursor) {
  icon->SetRBPopupMenu(menu.get());
  desktop.menus().chooseNext("mnuAddLine");
  Send(msg::kRightDown);
  ASSERT_EQ(desktop.menus().popups().size(), 1U);
  EXPECT_EQ(desktop.menus().lastPopup()->at, (ui::Point{13, 32}));
  EXPECT_EQ(desktop.menus().lastPopup()->names(),
            (std::vector<std::string>{"mnuAddLine", "mnuExit"}));
  EXPECT_EQ(log, std::vector<std::string>{"mnuAddLine@0"}) << "no OnMouseDown with a menu";

  // The release opens nothing more.
  Send(msg::kRightUp);
  EXPECT_EQ(desktop.menus().popups().size(), 1U);
}

TEST_F(TrayMenuTest, WithoutAutoPopupARightPressIsAMouseDown) {
  // With AutoPopup off, the menu stays set but is not shown, and the right press goes to
  // OnMouseDown.
  icon->SetRBPopupMenu(menu.get());
  icon->SetAutoPopup(false);
  Send(msg::kRightDown);
  EXPECT_TRUE(desktop.menus().popups().empty());
  EXPECT_EQ(log, std::vector<std::string>{"down right {R} 13,32"});
}

TEST_F(TrayMenuTest, EachButtonHasItsOwnMenu) {
  // A left-button menu leaves the right press to OnMouseDown and opens only on a left press, which
  // then does not reach OnMouseDown.
  icon->SetLBPopupMenu(menu.get());
  Send(msg::kRightDown);
  EXPECT_TRUE(desktop.menus().popups().empty());
  Send(msg::kLeftDown);
  EXPECT_EQ(desktop.menus().popups().size(), 1U);
  EXPECT_EQ(log, std::vector<std::string>{"down right {R} 13,32"});
}

TEST_F(TrayMenuTest, ADisabledIconOpensNoMenu) {
  // A disabled icon neither opens menus nor calls handlers; enabling it again brings the menu back
  // on the next right press.
  icon->SetRBPopupMenu(menu.get());
  icon->SetEnabled(false);
  Send(msg::kRightDown);
  Send(msg::kLeftDblClk);
  EXPECT_TRUE(desktop.menus().popups().empty());
  EXPECT_TRUE(log.empty());
  icon->SetEnabled(true);
  Send(msg::kRightDown);
  EXPECT_EQ(desktop.menus().popups().size(), 1U);
}

TEST_F(TrayMenuTest, EscapeRunsNoCommand) {
  // Escaping the menu records an empty choice and runs no item's handler.
  icon->SetRBPopupMenu(menu.get());
  desktop.menus().escapeNext();
  Send(msg::kRightDown);
  EXPECT_EQ(desktop.menus().popups().size(), 1U);
  EXPECT_EQ(desktop.menus().lastPopup()->chosen, "");
  EXPECT_TRUE(log.empty());
}

TEST_F(TrayMenuTest, ACommandMayDestroyTheIconThatOpenedTheMenu) {
  // The Exit item destroys the icon during the right press that opened the menu; the icon's
  // destructor removes it from the tray, so its identifier has no tray entry afterwards.
  icon->SetRBPopupMenu(menu.get());
  desktop.menus().chooseNext("mnuExit");
  const std::int32_t id = icon->IconID();
  Send(msg::kRightDown);
  EXPECT_EQ(icon, nullptr);
  EXPECT_EQ(log, std::vector<std::string>{"mnuExit@0"});
  EXPECT_EQ(desktop.tray().icon(id), nullptr);
}

}  // namespace
