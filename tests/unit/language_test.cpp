#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "main_form_fixture.h"
#include "model/extra_settings.h"
#include "model/ini_store.h"
#include "model/settings_file.h"
#include "resources/form_layouts.h"
#include "resources/message_boxes.h"
#include "resources/texts.h"
#include "ui/form_geometry.h"
#include "widgets/tray_tip.h"

namespace quillo {
namespace {

using testing::kSettingsPath;
using testing::MainFormTest;

// The first character of Japanese script in the text, as U+XXXX, or nothing: kana (full- and
// half-width), kanji, the Japanese punctuation and the full-width forms.
std::optional<std::string> JapaneseIn(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    char32_t c = b0;
    std::size_t length = 1;
    if (b0 >= 0xF0) {
      length = 4;
      c = b0 & 0x07U;
    } else if (b0 >= 0xE0) {
      length = 3;
      c = b0 & 0x0FU;
    } else if (b0 >= 0xC0) {
      length = 2;
      c = b0 & 0x1FU;
    }
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
      c = (c << 6U) | (static_cast<unsigned char>(text[i + k]) & 0x3FU);
    }
    const bool japanese = (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
                          (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
    if (japanese) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
      return std::string(code);
    }
    i += length;
  }
  return std::nullopt;
}

TEST(JapaneseScript, IsFoundInKanaKanjiAndFullWidthFormsButNotInArrowsOrQuotes) {
  const std::pair<const char*, bool> cases[] = {
      {"Exit", false},
      {"終了", true},
      {"ｱｸﾃｨﾌﾞ", true},
      {"「x」", true},
      {"０本", true},
      {"“Notepad”", false},
      {"X = 1  ← 2 | 3 →", false},
      {"Gray-80%", false},
      {"ロック", true},
      {"Quillo (3 lines)", false},
  };
  for (const auto& [text, japanese] : cases) {
    EXPECT_EQ(JapaneseIn(text).has_value(), japanese) << text;
  }
}

// Every text of the table has a Japanese and an English version, and the English has no
// Japanese script. The palette's names likewise.
TEST(TextTable, EveryTextHasBothVersionsAndTheEnglishHasNoJapanese) {
  ASSERT_GT(texts::kTextPairs.size(), 80U);
  for (const texts::TextPair& text : texts::kTextPairs) {
    SCOPED_TRACE(text.name);
    ASSERT_NE(text.japanese, nullptr);
    ASSERT_NE(text.english, nullptr);
    EXPECT_FALSE(std::string_view(text.japanese).empty());
    EXPECT_FALSE(std::string_view(text.english).empty());
    EXPECT_EQ(JapaneseIn(text.english), std::nullopt) << text.english;
  }
  for (std::size_t cell = 0; cell < texts::kPaletteColors; ++cell) {
    EXPECT_EQ(JapaneseIn(texts::Of(ui::Language::English).PaletteName(cell)), std::nullopt) << cell;
    EXPECT_STRNE(texts::Of(ui::Language::Japanese).PaletteName(cell),
                 texts::Of(ui::Language::English).PaletteName(cell));
  }
}

// The tables hand out the versions of their language, field by field in the table's order.
TEST(TextTable, EachLanguageReadsItsOwnColumn) {
  const texts::Texts& ja = texts::Of(ui::Language::Japanese);
  const texts::Texts& en = texts::Of(ui::Language::English);
  EXPECT_EQ(ja.language, ui::Language::Japanese);
  EXPECT_EQ(en.language, ui::Language::English);
  EXPECT_STREQ(ja.MnuExit, "終了");
  EXPECT_STREQ(en.MnuExit, "Exit");
  EXPECT_STREQ(ja.SnapWindow, "ウィンドウ");  // the last of the table
  EXPECT_STREQ(en.SnapWindow, "window");
  EXPECT_STREQ(ja.CaptionInformation, "情報");  // the first
  EXPECT_STREQ(en.CaptionInformation, "Information");
  EXPECT_STREQ(ja.PaletteName(0), "黒");
  EXPECT_STREQ(en.PaletteName(39), "White");
}

// The texts made with values: in English every one reads without Japanese script, in Japanese
// as before.
TEST(TextTable, TextsWithValuesHaveNoJapaneseInEnglish) {
  const texts::Texts& en = texts::Of(ui::Language::English);
  const std::string path = "C:\\Quillo\\Tervo.Ini";
  const std::vector<std::pair<const char*, std::string>> english = {
      {"CountTip", en.CountTip(3)},
      {"CountTip one", en.CountTip(1)},
      {"EraseFailed", en.EraseFailed(4)},
      {"PositionOffMonitors", en.PositionOffMonitors("X", 5000)},
      {"HotkeyUsedTwice", en.HotkeyUsedTwice("Ctrl+Alt+H")},
      {"LogonStartFailed", en.LogonStartFailed("Access is denied.")},
      {"CannotWriteFile", en.CannotWriteFile(path)},
      {"SettingsUnreadable", en.SettingsUnreadable(path)},
      {"SettingsTooLarge", en.SettingsTooLarge(path)},
      {"AutosaveFailed", en.AutosaveFailed(en.CannotWriteFile(path))},
      {"TempFileUnreadable", en.TempFileUnreadable(path)},
      {"TempFileStillUnreadable", en.TempFileStillUnreadable(path)},
      {"TooManyLines", en.TooManyLines(path, 1000)},
      {"OverwriteQuestion", en.OverwriteQuestion("lines.qdf")},
      {"FileInUse", en.FileInUse("lines.qdf")},
      {"DataFileUnreadable", en.DataFileUnreadable(path)},
      {"HotkeyName", en.HotkeyName(0xBA, hotkey_mod::Control)},
      {"HotkeysNotRegistered", en.HotkeysNotRegistered({"Ctrl+A"}, {"Ctrl+B"}, {"Ctrl+C"}, true)},
      {"SnapWindowTitle", en.SnapWindowTitle("Notepad")},
      {"CombColorHint", en.CombColorHint(255, 0, 128)},
  };
  for (const auto& [name, text] : english) {
    EXPECT_EQ(JapaneseIn(text), std::nullopt) << name << ": " << text;
  }
  EXPECT_EQ(en.CountTip(3), "Quillo (3 lines)");
  EXPECT_EQ(en.CountTip(1), "Quillo (1 line)");
  EXPECT_EQ(en.HotkeyName(0xBA, hotkey_mod::Control), "Ctrl+Key 0xBA");
  EXPECT_EQ(en.CannotWriteFile(path), "Cannot write to C:\\Quillo\\Tervo.Ini");

  const texts::Texts& ja = texts::Of(ui::Language::Japanese);
  EXPECT_EQ(ja.CountTip(3), "Quillo (現在 3 Line)");
  EXPECT_EQ(ja.HotkeyName(0xBA, hotkey_mod::Control), "Ctrl+キー 0xBA");
  EXPECT_EQ(ja.CannotWriteFile(path), "C:\\Quillo\\Tervo.Ini に書き込めません");
  EXPECT_EQ(ja.SnapWindowTitle("メモ帳"), "「メモ帳」");
}

// Every caption of every dialog in English, and of the message boxes.
TEST(TextTable, EveryEnglishFormAndBoxReadsWithoutJapanese) {
  const texts::Texts& en = texts::Of(ui::Language::English);
  for (const ui::FormSpec& form :
       {layouts::About(en), layouts::GeneralOption(en), layouts::LineOption(en),
        layouts::ExtraOption(en), layouts::Position(en), layouts::Info(en)}) {
    SCOPED_TRACE(form.className);
    EXPECT_EQ(JapaneseIn(form.caption), std::nullopt);
    for (const ui::ControlSpec& control : form.controls) {
      EXPECT_EQ(JapaneseIn(control.caption), std::nullopt) << control.name;
      for (const std::string& item : control.items) {
        // The language choice names Japanese in itself.
        if (item == texts::kLanguageJapanese) continue;
        EXPECT_EQ(JapaneseIn(item), std::nullopt) << control.name;
      }
    }
  }
  for (const ui::MessageBoxSpec& box :
       {ui::YesNoQuestion(en, "?"), ui::WarningNotice(en, "!"), ui::ExitSaveFailed(en, "x")}) {
    EXPECT_EQ(JapaneseIn(box.caption), std::nullopt);
    EXPECT_EQ(JapaneseIn(box.text), std::nullopt);
    for (const ui::MessageButton& button : box.buttons) {
      EXPECT_EQ(JapaneseIn(button.caption), std::nullopt);
    }
  }
}

// Each language's forms and message boxes are set in its own font: the Japanese ones in
// "ＭＳ Ｐゴシック" at -12 pixels in Shift-JIS as always, the English ones in the dialog font of
// English Windows.
TEST(LanguageFonts, EveryFormAndBoxOfALanguageIsSetInItsFont) {
  const struct {
    ui::Language language;
    ui::FormFont font;
  } cases[] = {
      {ui::Language::Japanese, {"ＭＳ Ｐゴシック", -12, ui::FontCharset::Japanese}},
      {ui::Language::English, {"MS Shell Dlg 2", -11, ui::FontCharset::Default}},
  };
  for (const auto& c : cases) {
    const texts::Texts& t = texts::Of(c.language);
    EXPECT_EQ(t.formFont, c.font);
    for (const ui::FormSpec& form :
         {layouts::About(t), layouts::GeneralOption(t), layouts::LineOption(t),
          layouts::ExtraOption(t), layouts::Position(t), layouts::Info(t)}) {
      EXPECT_EQ(form.font, c.font) << form.className;
    }
    for (const ui::MessageBoxSpec& box : {ui::YesNoQuestion(t, "?"), ui::WarningNotice(t, "!"),
                                          ui::ExitSaveFailed(t, "x"), ui::ErrorBox(t, "e")}) {
      EXPECT_EQ(box.font, c.font) << box.caption;
    }
  }
  // A form or box made without a language keeps the Japanese font.
  EXPECT_EQ(ui::FormSpec{}.font, ui::kJapaneseFormFont);
  EXPECT_EQ(ui::MessageBoxSpec{}.font, ui::kJapaneseFormFont);
}

// Each dialog of each language keeps every control inside the client area and inside its
// parent, and no two controls of one parent overlap, at 96 and 144 dpi; the Japanese dialogs keep
// their sizes, the English ones may be wider.
TEST(LanguageLayouts, EveryControlInsideItsFormAndParentWithoutOverlap) {
  const texts::Texts& ja = texts::Of(ui::Language::Japanese);
  const texts::Texts& en = texts::Of(ui::Language::English);
  using Make = ui::FormSpec (*)(const texts::Texts&);
  const Make forms[] = {layouts::About,       layouts::GeneralOption, layouts::LineOption,
                        layouts::ExtraOption, layouts::Position,      layouts::Info};
  for (const Make make : forms) {
    const ui::FormSpec japanese = make(ja);
    const ui::FormSpec english = make(en);
    EXPECT_GE(english.clientSize.width, japanese.clientSize.width) << japanese.className;
    EXPECT_EQ(english.clientSize.height, japanese.clientSize.height) << japanese.className;
    ASSERT_EQ(english.controls.size(), japanese.controls.size()) << japanese.className;
    for (const ui::FormSpec* form : {&japanese, &english}) {
      for (const int dpi : {96, 144}) {
        SCOPED_TRACE(form->className + " " + form->caption + " " + std::to_string(dpi));
        const std::vector<ui::Rect> rects = ui::ClientRects(*form, dpi);
        const ui::Size client = ui::ClientSizeAt(*form, dpi);
        for (std::size_t i = 0; i < rects.size(); ++i) {
          const ui::ControlSpec& control = form->controls[i];
          const ui::Rect& r = rects[i];
          EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.width &&
                      r.bottom <= client.height)
              << control.name;
          for (std::size_t k = 0; k < rects.size(); ++k) {
            const ui::ControlSpec& other = form->controls[k];
            if (other.name == control.parent) {
              EXPECT_TRUE(r.left >= rects[k].left && r.right <= rects[k].right &&
                          r.top >= rects[k].top && r.bottom <= rects[k].bottom)
                  << control.name << " in " << other.name;
            }
            if (k > i && other.parent == control.parent && r.width() > 0 && rects[k].width() > 0) {
              const bool overlap = r.left < rects[k].right && rects[k].left < r.right &&
                                   r.top < rects[k].bottom && rects[k].top < r.bottom;
              EXPECT_FALSE(overlap) << control.name << " and " << other.name;
            }
          }
        }
      }
    }
  }
}

TEST(LanguageChoice, AutomaticFollowsTheUserInterfaceAndAChoiceHoldsEverywhere) {
  using ui::Language;
  EXPECT_EQ(ResolveLanguage(LanguageChoice::Automatic, Language::Japanese), Language::Japanese);
  EXPECT_EQ(ResolveLanguage(LanguageChoice::Automatic, Language::English), Language::English);
  EXPECT_EQ(ResolveLanguage(LanguageChoice::Japanese, Language::English), Language::Japanese);
  EXPECT_EQ(ResolveLanguage(LanguageChoice::English, Language::Japanese), Language::English);
}

// The English tip is cut by UTF-16 units, the Japanese one by bytes of the Japanese code page.
TEST(TrayTipMeasure, EnglishCutsAtUtf16UnitsBetweenCharacters) {
  EXPECT_EQ(CutToUtf16Units("abcdef", 4), "abcd");
  EXPECT_EQ(CutToUtf16Units("ab←cd", 3), "ab←");             // one unit, three UTF-8 bytes
  EXPECT_EQ(CutToUtf16Units("a\xF0\x9F\x98\x80z", 2), "a");  // a surrogate pair stays whole
  EXPECT_EQ(CutToUtf16Units("a\xF0\x9F\x98\x80z", 3), "a\xF0\x9F\x98\x80");
  EXPECT_EQ(CutToUtf16Units("", 5), "");
}

class Language : public MainFormTest {
 protected:
  void StartIn(ui::Language language, const std::string& file = {}) {
    desktop.setUserInterfaceLanguage(language);
    if (!file.empty()) desktop.files().putFile(kSettingsPath, file);
    Start();
  }

  // The caption the tray menu shows for the item when it next pops up.
  std::string TrayCaption(const std::string& item) {
    desktop.menus().escapeNext();
    desktop.tray().notify(main->TrayIcon1().IconID(), ui::tray_messages::kRightDown);
    desktop.tray().notify(main->TrayIcon1().IconID(), ui::tray_messages::kRightUp);
    const headless::PopupRecord* popup = desktop.menus().lastPopup();
    if (popup == nullptr) return "<no menu>";
    const headless::MenuItemState* state = popup->find(item);
    return state == nullptr ? "<no item>" : state->caption;
  }

  // The caption of the form of that class when it next opens from the tray.
  std::string FormCaption(const std::string& item, const std::string& className) {
    std::string caption = "<not opened>";
    desktop.forms().onNextModal(className, [&](headless::Form& f) {
      caption = desktop.forms().shown().back().caption;
      f.cancel();
    });
    ChooseFromTray(item);
    return caption;
  }

  void ChooseLanguage(int item) {
    desktop.forms().onNextModal("TfrmExtraOption", [&](headless::Form& f) {
      f.choose("rgrpLanguage", item);
      f.click("btnOk");
    });
    ChooseFromTray("mnuExtra");
  }

  std::string Contents(const std::string& path) {
    return desktop.files().contents(path).value_or("<no file>");
  }
};

// The user interface's language decides unless the file names one; a value the program does
// not know leaves it to the user interface.
TEST_F(Language, TheTrayMenuSpeaksTheResolvedLanguage) {
  struct Case {
    ui::Language ui;
    const char* file;
    const char* exit;
    const char* settings;
  };
  const Case cases[] = {
      {ui::Language::Japanese, "", "終了", "全般的な設定..."},
      {ui::Language::English, "", "Exit", "Settings..."},
      {ui::Language::Japanese, "[Extra]\r\nLanguage=2\r\n", "Exit", "Settings..."},
      {ui::Language::English, "[Extra]\r\nLanguage=1\r\n", "終了", "全般的な設定..."},
      {ui::Language::English, "[Extra]\r\nLanguage=0\r\n", "Exit", "Settings..."},
      {ui::Language::Japanese, "[Extra]\r\nLanguage=3\r\n", "終了", "全般的な設定..."},
      {ui::Language::English, "[Extra]\r\nLanguage=-1\r\n", "Exit", "Settings..."},
      {ui::Language::Japanese, "[Extra]\r\nLanguage=English\r\n", "終了", "全般的な設定..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.ui == ui::Language::English ? " (English)" : ""));
    desktop.files().deleteFile(kSettingsPath);
    StartIn(c.ui, c.file);
    EXPECT_EQ(TrayCaption("mnuExit"), c.exit);
    EXPECT_EQ(TrayCaption("mnuGeneralOption"), c.settings);
    main->Close();
    Stop();
  }
}

TEST_F(Language, AnEnglishStartShowsEnglishTipDialogsAndLineMenus) {
  StartIn(ui::Language::English);  // the first start shows one line
  EXPECT_EQ(Tip(), "Quillo (1 line)");
  main->AddLine(main->Settings().Template, ui::Point{300, 0});
  EXPECT_EQ(Tip(), "Quillo (2 lines)");
  EXPECT_EQ(FormCaption("mnuGeneralOption", "TfrmGeneralOption"), "Settings");
  EXPECT_EQ(FormCaption("mnuExtra", "TfrmExtraOption"), "Advanced Settings");
  EXPECT_EQ(FormCaption("mnuAbout", "TfrmAbout"), "About Quillo");
  EXPECT_EQ(FormCaption("mnuInfo", "TfrmInfo"), "Information");

  // A line's menu.
  desktop.menus().escapeNext();
  desktop.setCursor({300, 123});
  desktop.press(ui::MouseButton::Right);
  desktop.release(ui::MouseButton::Right);
  const headless::PopupRecord* popup = desktop.menus().lastPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->find("mnuPosition"), nullptr);
  EXPECT_EQ(popup->find("mnuPosition")->caption, "Position...");
  EXPECT_EQ(popup->find("mnuEraseLine")->caption, "Delete this line");
}

// The icon the notification area refuses at the start is told in the language the program
// speaks, chosen in the settings file or taken from the user's interface, and so is its box.
TEST_F(Language, ARefusedTrayIconIsToldInTheProgramsLanguage) {
  const struct {
    ui::Language ui;
    std::string file;
    std::string message;
    ui::Language box;
  } cases[] = {
      {ui::Language::English, "", "Cannot add the icon to the notification area.",
       ui::Language::English},
      {ui::Language::Japanese, "", "タスクトレイにアイコンを登録できません。",
       ui::Language::Japanese},
      {ui::Language::Japanese, "[Extra]\r\nLanguage=2\r\n",
       "Cannot add the icon to the notification area.", ui::Language::English},
      {ui::Language::English, "[Extra]\r\nLanguage=1\r\n",
       "タスクトレイにアイコンを登録できません。", ui::Language::Japanese},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message + " " + c.file);
    desktop.files().deleteFile(kSettingsPath);
    desktop.tray().scriptAdd(ui::ShellResult::Failed);
    const std::size_t before = app.errors().size();
    StartIn(c.ui, c.file);
    ASSERT_EQ(app.errors().size(), before + 1);
    EXPECT_EQ(app.errors().back(), c.message);
    EXPECT_EQ(app.errorLanguages().back(), c.box);
    main->Close();
    Stop();
  }
}

// A language chosen in the dialog reaches the windows opened after it, and only a choice other
// than the automatic one is kept in the file.
TEST_F(Language, TheDialogsChoiceTakesEffectForWindowsOpenedAfterIt) {
  StartIn(ui::Language::Japanese);
  EXPECT_EQ(TrayCaption("mnuExit"), "終了");
  EXPECT_EQ(Tip(), "Quillo (現在 1 Line)");
  ChooseLanguage(2);
  EXPECT_EQ(main->Settings().Extra.Language, LanguageChoice::English);
  EXPECT_EQ(TrayCaption("mnuExit"), "Exit");
  EXPECT_EQ(FormCaption("mnuExtra", "TfrmExtraOption"), "Advanced Settings");
  EXPECT_EQ(Tip(), "Quillo (1 line)");
  // The line that was there before reads its menu in English too.
  desktop.menus().escapeNext();
  desktop.setCursor({main->Lines().front()->Bounds().left, 123});
  desktop.press(ui::MouseButton::Right);
  desktop.release(ui::MouseButton::Right);
  ASSERT_NE(desktop.menus().lastPopup(), nullptr);
  ASSERT_NE(desktop.menus().lastPopup()->find("mnuPosition"), nullptr);
  EXPECT_EQ(desktop.menus().lastPopup()->find("mnuPosition")->caption, "Position...");
  main->Close();
  Stop();
  EXPECT_NE(Contents(kSettingsPath).find("[Extra]\r\nLanguage=2\r\n"), std::string::npos)
      << Contents(kSettingsPath);

  StartIn(ui::Language::Japanese);
  EXPECT_EQ(TrayCaption("mnuExit"), "Exit");
  ChooseLanguage(0);  // automatic again: the key goes
  EXPECT_EQ(TrayCaption("mnuExit"), "終了");
  main->Close();
  Stop();
  EXPECT_EQ(Contents(kSettingsPath).find("Language"), std::string::npos) << Contents(kSettingsPath);
  EXPECT_EQ(Contents(kSettingsPath).find("[Extra]"), std::string::npos);
}

// The files the program writes do not depend on the language it speaks: the settings file, a
// data file and a window's own set have the same bytes in both.
TEST_F(Language, FilesHaveTheSameBytesInBothLanguages) {
  constexpr ui::WindowHandle kEditor = 0x30AA;
  constexpr ui::WindowHandle kBrowser = 0x30BB;
  const std::string data = "C:\\Quillo\\lines.qdf";
  const std::string windowFile = "C:\\Quillo\\temp\\qo_   12458.tmp";
  std::vector<std::vector<std::string>> written;
  for (const ui::Language language : {ui::Language::Japanese, ui::Language::English}) {
    SCOPED_TRACE(language == ui::Language::English ? "English" : "Japanese");
    desktop.files().deleteFile(kSettingsPath);
    desktop.files().deleteFile(data);
    desktop.files().deleteFile(windowFile);
    desktop.topLevelWindows().addWindow(kEditor, "Notepad", {100, 100});
    desktop.topLevelWindows().addWindow(kBrowser, "MozillaWindowClass", {100, 101});
    StartIn(language, "[General]\r\nAppHook=1\r\n");
    main->AddLine(main->Settings().Template, ui::Point{300, 0});
    main->mnuLockClick();
    desktop.fileDialogs().chooseNext(data);
    ChooseFromTray("mnuSaveToLineDat");
    main->WMAppHook(kEditor);
    desktop.runPending();
    main->AddLine(main->Settings().Template, ui::Point{640, 0});
    main->WMAppHook(kBrowser);  // the editor's set is put away
    desktop.runPending();
    main->Close();
    Stop();
    written.push_back({Contents(kSettingsPath), Contents(data), Contents(windowFile)});
    for (const std::string& file : written.back()) EXPECT_NE(file, "<no file>");
  }
  ASSERT_EQ(written.size(), 2U);
  EXPECT_EQ(written[0][0], written[1][0]) << "the settings file";
  EXPECT_EQ(written[0][1], written[1][1]) << "the data file";
  EXPECT_EQ(written[0][2], written[1][2]) << "the window's file";
}

// A write that fails reaches the error box in the language the program speaks: a window's set
// put away, a data file exported; in Japanese as it always read.
TEST_F(Language, AFailedWriteIsToldInTheProgramsLanguage) {
  constexpr ui::WindowHandle kEditor = 0x30AA;
  constexpr ui::WindowHandle kBrowser = 0x30BB;
  const std::string windowFolder = "C:\\Quillo\\temp\\";
  const std::string windowFile = windowFolder + "qo_   12458.tmp";
  const std::string data = "C:\\Quillo\\out\\lines.qdf";
  for (const ui::Language language : {ui::Language::Japanese, ui::Language::English}) {
    SCOPED_TRACE(language == ui::Language::English ? "English" : "Japanese");
    const texts::Texts& t = texts::Of(language);
    desktop.files().deleteFile(kSettingsPath);
    desktop.topLevelWindows().addWindow(kEditor, "Notepad", {100, 100});
    desktop.topLevelWindows().addWindow(kBrowser, "MozillaWindowClass", {100, 101});
    StartIn(language, "[General]\r\nAppHook=1\r\n");
    main->WMAppHook(kEditor);
    desktop.runPending();
    main->AddLine(main->Settings().Template, ui::Point{640, 0});
    desktop.files().setFolderReadOnly(windowFolder, true);
    try {
      main->WMAppHook(kBrowser);
      ADD_FAILURE() << "the window's set was put away";
    } catch (const FileWriteError& error) {
      EXPECT_EQ(std::string(error.what()), t.CannotWriteFile(windowFile));
    }
    desktop.files().setFolderReadOnly(windowFolder, false);

    desktop.files().setFolderReadOnly("C:\\Quillo\\out\\", true);
    desktop.fileDialogs().chooseNext(data);
    try {
      main->mnuSaveToLineDatClick();
      ADD_FAILURE() << "the data file was written";
    } catch (const FileWriteError& error) {
      EXPECT_EQ(std::string(error.what()), t.CannotWriteFile(data));
    }
    desktop.files().setFolderReadOnly("C:\\Quillo\\out\\", false);
    main->SetAppHook(false);
    main->Close();
    Stop();
  }
}

}  // namespace
}  // namespace quillo
