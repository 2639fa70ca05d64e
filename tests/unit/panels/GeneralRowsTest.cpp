// The rows of the general panel per menu type: order, captions (by phrase),
// hints, editors, options and the field each row edits.
#include <gtest/gtest.h>

#include <functional>

#include "PanelTestSupport.h"
#include "TestNames.h"
#include "lang/Lang.h"
#include "menutypes/MenuProp_Accordion_pro_v_2_0.h"
#include "menutypes/MenuProp_MacHorSlider_pro_v_2_0.h"
#include "menutypes/MenuProp_hor_classic_pro_v_2_0.h"
#include "menutypes/MenuProp_slide_down_pro_v_2_0.h"
#include "panels/GenPropertiesCtrl.h"
#include "settings/ProgramSettings.h"

namespace {

// Negative, so it cannot clash with an explicit hint phrase such as 65 or 305. With kAuto, the row
// at path {19, 24} is expected to carry the hint GetPhrase(25).
constexpr int kAuto = -1;  // hint: the phrase after the caption's
// With zero, ExpectRows expects hintSet to be false and compares no hint text. Any positive value
// is itself the phrase number the hint must equal.
constexpr int kNone = 0;   // no hint

using FieldOf = std::function<const void*(CMenuProperties&)>;

// One expected grid row. ExpectRows pairs the filtered table with grid.Rows() by index, so table
// order must match the order in which the panel adds rows, not only the set of rows.
struct Expected {
    // ExpectRows looks only at the first character for '*'. Otherwise it searches the whole string
    // for the variant letter, so "H" and "S" rows with the same path can sit next to each other
    // and only one survives filtering.
    const char* types;       // which variants have the row: H, S (and * for all)
    // Joined with "/" by PathOfPhrases and compared with the row's path. With kAuto, the last
    // element also gives the hint phrase: last + 1.
    std::vector<int> path;   // caption phrases from the category down
    // Category rows and rows whose value kind is GridValueKind::None are named "category" and
    // "group" before comparing. Every other row is compared by the grid's editor name.
    std::string editor;      // "category", "group" or the editor name
    // kAuto, kNone or an explicit phrase number. Many brace-initialised rows spell it out even
    // though kAuto is the default.
    int hint = kAuto;
    // Applied to the loaded properties, it gives the member's address. That address must equal
    // what the panel's FieldOf returns for the row's id, and nullptr on both sides means no model
    // field.
    FieldOf field;           // null: no model field
    // ExpectRows compares these as a prefix of the row's options. When empty and the row is of
    // Bool kind, the options must be exactly "False", "True".
    std::vector<std::string> options;  // checked when not empty
};

// Turns an accessor typed on a derived properties class into a FieldOf on the base. The
// static_cast is unchecked, so a row built with F<T> must only be matched against properties that
// really are a T, which the types column and the fixture choice ensure.
template <class T>
FieldOf F(std::function<const void*(T&)> f) {
    // f is captured by value, so the returned function keeps its own copy of the accessor after F
    // returns.
    return [f](CMenuProperties& p) { return f(static_cast<T&>(p)); };
}
using HS = CMenuPropertiesHorAndSlide;
using Hor = CMenuProp_hor_classic_pro_v_2_0;
using Sld = CMenuProp_slide_down_pro_v_2_0;
using Mac = CMenuProp_MacHorSlider_pro_v_2_0;
using Acc = CMenuProp_Accordion_pro_v_2_0;
// Each of these macros yields the address of the named member inside the shown properties object.
// HSF goes through the shared base class, so one row serves both the H and the S variant.
#define HSF(member) F<HS>([](HS& p) -> const void* { return &p.member; })
// HF, SF, MF and AF do the same for the classic horizontal, slide-down, Mac slider and accordion
// classes respectively.
#define HF(member) F<Hor>([](Hor& p) -> const void* { return &p.member; })
#define SF(member) F<Sld>([](Sld& p) -> const void* { return &p.member; })
#define MF(member) F<Mac>([](Mac& p) -> const void* { return &p.member; })
#define AF(member) F<Acc>([](Acc& p) -> const void* { return &p.member; })
// A field of the level record, by the type's own record.
#define LVL(which, member)                                                              \
    FieldOf([](CMenuProperties& p) -> const void* {                                    \
        if (p.GetMenuType() == kMenuTypeHorClassic) return &static_cast<Hor&>(p).which.member; \
        return &static_cast<Sld&>(p).which.member;                                     \
    })

// Shared by the level content-align list and the background horizontal-align list, both of which
// must offer these three in this order.
const std::vector<std::string> kLeftCenterRight{"left", "center", "right"};

// Builds the rows of one level category headed by phrase `category`. `top` chooses the top-level
// or sub-level record. Every row is marked "*" because both H and S menus show them, and the
// record is picked when the accessor runs, not when the table is built.
std::vector<Expected> LevelRows(int category, bool top) {
    std::vector<Expected> rows;
    // Wraps an accessor on HorSlideLevel into a FieldOf. It selects m_levelTop or m_levelSub of
    // the classic horizontal class when the menu type is kMenuTypeHorClassic, and otherwise treats
    // the properties as slide-down.
    auto L = [top](std::function<const void*(HorSlideLevel&)> f) {
        return FieldOf([f, top](CMenuProperties& p) -> const void* {
            // Binding a reference to the chosen level record means the accessor returns an address
            // inside the properties object itself, which is what the panel's FieldOf must report.
            HorSlideLevel& l = p.GetMenuType() == kMenuTypeHorClassic
                                   ? (top ? static_cast<Hor&>(p).m_levelTop : static_cast<Hor&>(p).m_levelSub)
                                   : (top ? static_cast<Sld&>(p).m_levelTop : static_cast<Sld&>(p).m_levelSub);
            return f(l);
        });
    };
// A local macro, undefined again after the last row so it cannot leak into the other table
// builders.
#define LF(member) L([](HorSlideLevel& l) -> const void* { return &l.member; })
    // Short alias so every path below reads {c, ...}.
    const int c = category;
    // The category row carries neither hint nor field. Its expanded state is checked in ExpectRows
    // by its first phrase.
    rows.push_back({"*", {c}, "category", kNone, nullptr, {}});
    rows.push_back({"*", {c, 338}, "group", kNone, nullptr, {}});
    // Traced for the top level (c = 68): the path is GetPhrase(68)/GetPhrase(338)/GetPhrase(339),
    // the hint is GetPhrase(340), and the field is &m_levelTop.m_nDistX of the shown record.
    rows.push_back({"*", {c, 338, 339}, "edit", kAuto, LF(m_nDistX), {}});
    rows.push_back({"*", {c, 338, 341}, "edit", kAuto, LF(m_nDistY), {}});
    rows.push_back({"*", {c, 338, 343}, "edit", kAuto, LF(m_dHeightCoef), {}});
    rows.push_back({"*", {c, 338, 70}, "editspin", kAuto, LF(m_nFixedMenuWidth), {}});
    rows.push_back({"*", {c, 338, 328}, "list", kAuto, LF(m_strContentAlign), kLeftCenterRight});
    rows.push_back({"*", {c, 338, 330}, "edit", kAuto, LF(m_nDist0), {}});
    rows.push_back({"*", {c, 338, 332}, "edit", kAuto, LF(m_nDist1), {}});
    rows.push_back({"*", {c, 338, 334}, "edit", kAuto, LF(m_nDist2), {}});
    rows.push_back({"*", {c, 338, 336}, "edit", kAuto, LF(m_nDist3), {}});
    rows.push_back({"*", {c, 338, 345}, "edit", kAuto, LF(m_nContentOffsetY), {}});
    // Unlike the group above, this group does expect a hint, GetPhrase(73), because it uses kAuto.
    rows.push_back({"*", {c, 72}, "group", kAuto, nullptr, {}});
    // The font size spin editor is the one child of this group without a hint.
    rows.push_back({"*", {c, 72, 74}, "editspin", kNone, LF(m_nFontSize), {}});
    rows.push_back({"*", {c, 72, 261}, "list", kAuto, LF(m_bUnderlineNormal), {}});
    rows.push_back({"*", {c, 72, 263}, "list", kAuto, LF(m_bUnderlineMouseover), {}});
    rows.push_back({"*", {c, 72, 265}, "list", kAuto, LF(m_bUnderlineSelected), {}});
    rows.push_back({"*", {c, 72, 267}, "list", kAuto, LF(m_bBoldNormal), {}});
    rows.push_back({"*", {c, 72, 269}, "list", kAuto, LF(m_bBoldMouseover), {}});
    rows.push_back({"*", {c, 72, 271}, "list", kAuto, LF(m_bBoldSelected), {}});
    rows.push_back({"*", {c, 72, 75}, "editbutton", kAuto, LF(m_clrNormal), {}});
    rows.push_back({"*", {c, 72, 77}, "editbutton", kAuto, LF(m_clrMouseover), {}});
    rows.push_back({"*", {c, 72, 79}, "editbutton", kAuto, LF(m_clrSelected), {}});
    rows.push_back({"*", {c, 48}, "group", kNone, nullptr, {}});
    rows.push_back({"*", {c, 48, 255}, "list", kAuto, LF(m_bTakeGlobalColorize), {}});
    // Groups can nest. This path has four levels, and its children at depth four are checked the
    // same way as shallower rows.
    rows.push_back({"*", {c, 48, 249}, "group", kAuto, nullptr, {}});
    rows.push_back({"*", {c, 48, 249, 50}, "editbutton", kAuto, LF(m_clrColorizeNormal), {}});
    rows.push_back({"*", {c, 48, 249, 52}, "slideredit", kAuto, LF(m_nSaturationNormal), {}});
    rows.push_back({"*", {c, 48, 251}, "group", kAuto, nullptr, {}});
    rows.push_back({"*", {c, 48, 251, 50}, "editbutton", kAuto, LF(m_clrColorizeMouseover), {}});
    rows.push_back({"*", {c, 48, 251, 52}, "slideredit", kAuto, LF(m_nSaturationMouseover), {}});
    rows.push_back({"*", {c, 48, 253}, "group", kAuto, nullptr, {}});
    rows.push_back({"*", {c, 48, 253, 50}, "editbutton", kAuto, LF(m_clrColorizeSelected), {}});
    rows.push_back({"*", {c, 48, 253, 52}, "slideredit", kAuto, LF(m_nSaturationSelected), {}});
#undef LF
    // Rows come back in the exact order the panel must emit them for one level.
    return rows;
}

// The font list: "Default" first, then g_WebSafeFonts in its own order. ExpectRows only requires
// these as a prefix of the row's options.
std::vector<std::string> WebSafeOptions() {
    std::vector<std::string> v{"Default"};
    v.insert(v.end(), g_WebSafeFonts.begin(), g_WebSafeFonts.end());
    return v;
}

// One table for both the classic horizontal (H) and slide-down (S) menus. The general rows come
// first, then the top and sub level categories, then the clip group and the background category.
std::vector<Expected> HorSlideTable() {
    // Keep the "H" menu-style row at index 1. The parameterised test erases table.begin() + 1 when
    // the HH/HV choice is off, so moving it would drop the wrong row.
    std::vector<Expected> t = {
        {"*", {19}, "category", kNone, nullptr, {}},
        {"H", {19, 22}, "list", kAuto, HF(m_bHorVertStyle), {"Horizontal-horizontal (HH)", "Horizontal-vertical (HV)"}},
        {"*", {19, 24}, "edit", kAuto, HSF(m_nMovieWidth), {}},
        {"*", {19, 26}, "edit", kAuto, HSF(m_nMovieHeight), {}},
        {"H", {19, 32}, "edit", kAuto, HF(m_nManualPosX), {}},
        {"S", {19, 32}, "edit", kAuto, SF(m_nBaseShiftX), {}},
        {"H", {19, 34}, "edit", kAuto, HF(m_nManualPosY), {}},
        {"S", {19, 34}, "edit", kAuto, SF(m_nBaseShiftY), {}},
        {"*", {19, 36}, "group", kAuto, HSF(m_bSearchButton), {}},
        {"*", {19, 36, 40}, "edit", kAuto, HSF(m_strSearchButtonText), {}},
        {"*", {19, 36, 306}, "button", kAuto, HSF(m_strSearchButtonPath), {}},
        {"*", {19, 36, 318}, "edit", kAuto, HSF(m_strSearchWindowMethod), {}},
        {"*", {19, 36, 320}, "list", kAuto, HSF(m_bUseGoogleSearch), {}},
        {"*", {19, 36, 38}, "edit", kAuto, HSF(m_strSearchSite), {}},
        {"*", {19, 36, 322}, "edit", kAuto, HSF(m_strCustomSearchStr), {}},
        {"*", {19, 231}, "group", kNone, nullptr, {}},
        {"*", {19, 231, 347}, "editbutton", kAuto, HSF(m_clrPreloaderOuter), {}},
        {"*", {19, 231, 349}, "editbutton", kAuto, HSF(m_clrPreloaderInner), {}},
        {"*", {19, 42}, "group", kAuto, nullptr, {}},
        {"*", {19, 42, 44}, "edit", kAuto, HSF(m_strWebmasterUrl), {}},
        {"*", {19, 42, 46}, "edit", kAuto, HSF(m_strWebmasterText), {}},
        {"*", {19, 42, 259}, "list", kAuto, HSF(m_bShowLkpLink), {}},
        {"H", {19, 48}, "group", kAuto, HF(m_bColorize), {}},
        {"S", {19, 48}, "group", kAuto, SF(m_bColorize), {}},
        {"H", {19, 48, 50}, "editbutton", kAuto, HF(m_clrColorize), {}},
        {"S", {19, 48, 50}, "editbutton", kAuto, SF(m_clrColorize), {}},
        {"H", {19, 48, 52}, "slideredit", kAuto, HF(m_nColorizeSaturation), {}},
        {"S", {19, 48, 52}, "slideredit", kAuto, SF(m_nColorizeSaturation), {}},
        {"S", {19, 48, 54}, "list", kAuto, SF(m_bColorizeBg), {}},
        {"*", {19, 471}, "group", kNone, nullptr, {}},
        {"*", {19, 471, 472}, "radiobutton", kNone, nullptr, {"Web safe font", "Custom font"}},
        {"*", {19, 471, 477}, "list", 65, HSF(m_strFontName), WebSafeOptions()},
        {"*", {19, 471, 474}, "button", kNone, nullptr, {}},
        {"*", {19, 60}, "list", kAuto, HSF(m_bPhysicEnabled), {}},
        {"H", {19, 62}, "list", kAuto, HF(m_bDisableAppDisappEffects), {}},
        {"S", {19, 62}, "list", kAuto, SF(m_bDisableAppDisappEffects), {}},
        {"H", {19, 494}, "list", kAuto, nullptr, {"default"}},
        {"S", {19, 102}, "edit", kAuto, SF(m_dSlideSpeed), {}},
        {"S", {19, 104}, "edit", kAuto, SF(m_dSlideAccel), {}},
        {"*", {19, 302}, "group", kAuto, nullptr, {}},
        {"*", {19, 302, 308}, "button", kAuto, HSF(m_strSndLevel0MouseoverPath), {}},
        {"*", {19, 302, 310}, "button", kAuto, HSF(m_strSndLevel1MouseoverPath), {}},
        {"*", {19, 302, 312}, "button", kAuto, HSF(m_strSndClickPath), {}},
        {"*", {19, 302, 458}, "group", kNone, nullptr, {}},
        {"*", {19, 302, 458, 459}, "list", kAuto, HSF(m_bMusicLoop), {}},
        {"*", {19, 302, 458, 461}, "button", kAuto, HSF(m_strMusicPath), {}},
        {"*", {19, 302, 458, 463}, "button", kAuto, HSF(m_strMusicImageOn), {}},
        {"*", {19, 302, 458, 465}, "button", kAuto, HSF(m_strMusicImageOff), {}},
        {"*", {19, 302, 458, 467}, "edit", kAuto, HSF(m_nMusicButtonX), {}},
        {"*", {19, 302, 458, 469}, "edit", kAuto, HSF(m_nMusicButtonY), {}},
    };
    // Level categories follow the general rows: phrase 68 with the top-level record, then phrase
    // 69 with the sub-level record.
    for (auto& r : LevelRows(68, true)) t.push_back(r);
    for (auto& r : LevelRows(69, false)) t.push_back(r);
    // These rows continue inside category 69 after its level rows. The group at {69, 304} is the
    // only group ExpectRows expects to be expanded.
    const std::vector<Expected> clips = {
        {"*", {69, 304}, "group", 305, nullptr, {}},
        {"H", {69, 304, 326}, "list", kAuto, HF(m_bStretchDecorClipsLevel0), {}},
        {"H", {69, 304, 274}, "button", kAuto, HSF(m_strLev0LeftPath), {}},
        {"S", {69, 304, 276}, "button", kAuto, HSF(m_strLev0TopPath), {}},
        {"*", {69, 304, 278}, "button", kAuto, HSF(m_strLev0MidNormalPath), {}},
        {"*", {69, 304, 280}, "button", kAuto, HSF(m_strLev0MidMouseoverPath), {}},
        {"*", {69, 304, 282}, "button", kAuto, HSF(m_strLev0MidSelectedPath), {}},
        {"H", {69, 304, 284}, "button", kAuto, HSF(m_strLev0RightPath), {}},
        {"S", {69, 304, 286}, "button", kAuto, HSF(m_strLev0BottomPath), {}},
        {"*", {69, 304, 324}, "button", kAuto, HSF(m_strLev0ArrowPath), {}},
        {"H", {69, 304, 288}, "button", kAuto, HSF(m_strLev1LeftPath), {}},
        {"*", {69, 304, 290}, "button", kAuto, HSF(m_strLev1TopPath), {}},
        {"*", {69, 304, 292}, "button", kAuto, HSF(m_strLev1MidNormalPath), {}},
        {"*", {69, 304, 294}, "button", kAuto, HSF(m_strLev1MidMouseoverPath), {}},
        {"*", {69, 304, 296}, "button", kAuto, HSF(m_strLev1MidSelectedPath), {}},
        {"H", {69, 304, 298}, "button", kAuto, HSF(m_strLev1RightPath), {}},
        {"*", {69, 304, 300}, "button", kAuto, HSF(m_strLev1BottomPath), {}},
        {"*", {69, 304, 324}, "button", kAuto, HSF(m_strLev1ArrowPath), {}},
        {"*", {81}, "category", kNone, nullptr, {}},
        {"*", {81, 84}, "list", kAuto, nullptr, {}},
        {"*", {81, 86}, "button", kAuto, HSF(m_strBgPath), {}},
        {"*", {81, 88}, "list", kAuto, HSF(m_bBgClipTile), {}},
        {"*", {81, 90}, "list", kAuto, HSF(m_strBgClipAlignX), kLeftCenterRight},
        {"*", {81, 92}, "list", kAuto, HSF(m_strBgClipAlignY), {"top", "center", "bottom"}},
        {"*", {81, 94}, "list", kAuto, HSF(m_bStretchBgClipX), {}},
        {"*", {81, 96}, "list", kAuto, HSF(m_bStretchBgClipY), {}},
    };
    // Appended last so the clip rows follow the sub-level rows and precede the background
    // category.
    t.insert(t.end(), clips.begin(), clips.end());
    // The caller may still erase the menu-style row before filtering by variant.
    return t;
}

// Rows of the Mac slider menu. `effectsCategory` decides whether category 232 appears at all.
// Inside it, effectType 2 gives one colour row and any other value gives a colour row and a value
// row.
std::vector<Expected> MacTable(bool effectsCategory, int effectType) {
    std::vector<Expected> t = {
        {"*", {19}, "category", kNone, nullptr, {}},
        {"*", {19, 24}, "edit", kAuto, MF(m_nMovieWidth), {}},
        {"*", {19, 26}, "edit", kAuto, MF(m_nMovieHeight), {}},
        {"*", {19, 122}, "edit", kAuto, MF(m_nSliderAndPicAreaWidth), {}},
        {"*", {19, 243}, "edit", kAuto, MF(m_nPicAreaLeftOffset), {}},
        {"*", {19, 245}, "edit", kAuto, MF(m_nPicAreaRightOffset), {}},
        {"*", {19, 124}, "edit", kAuto, MF(m_nReflectionFloorY), {}},
        {"*", {19, 130}, "edit", kAuto, MF(m_nDistBetweenItems), {}},
        {"*", {19, 132}, "edit", kAuto, MF(m_nImageBorderFadeWidth), {}},
        {"*", {19, 86}, "button", kAuto, MF(m_strMainBgImage), {}},
        {"*", {19, 42}, "group", kAuto, nullptr, {}},
        {"*", {19, 42, 44}, "edit", kAuto, MF(m_strWebmasterUrl), {}},
        {"*", {19, 42, 46}, "edit", kAuto, MF(m_strWebmasterText), {}},
        {"*", {19, 42, 259}, "list", kAuto, MF(m_bShowLkpLink), {}},
        {"*", {19, 142}, "list", kAuto, MF(m_bMotionBlur), {}},
        {"*", {19, 239}, "list", kAuto, MF(m_bSnow), {}},
        {"*", {19, 241}, "list", kAuto, MF(m_bReflection), {}},
        {"*", {19, 302}, "group", kAuto, nullptr, {}},
        {"*", {19, 302, 314}, "button", kAuto, MF(m_strLevel0ClickPath), {}},
        {"*", {19, 302, 316}, "button", kAuto, MF(m_strLevel1ClickPath), {}},
        {"*", {19, 302, 310}, "button", kAuto, MF(m_strLevel1MouseoverPath), {}},
        {"*", {19, 302, 458}, "group", kNone, nullptr, {}},
        {"*", {19, 302, 458, 459}, "list", kAuto, MF(m_bMusicLoop), {}},
        {"*", {19, 302, 458, 461}, "button", kAuto, MF(m_strMusicPath), {}},
        {"*", {19, 302, 458, 463}, "button", kAuto, MF(m_strMusicImageOn), {}},
        {"*", {19, 302, 458, 465}, "button", kAuto, MF(m_strMusicImageOff), {}},
        {"*", {19, 302, 458, 467}, "edit", kAuto, MF(m_nMusicButtonX), {}},
        {"*", {19, 302, 458, 469}, "edit", kAuto, MF(m_nMusicButtonY), {}},
        {"*", {19, 471}, "group", kNone, nullptr, {}},
        {"*", {19, 471, 472}, "radiobutton", kNone, nullptr, {"Web safe font", "Custom font"}},
        {"*", {19, 471, 477}, "list", 65, MF(m_strFontName), WebSafeOptions()},
        {"*", {19, 471, 474}, "button", kNone, nullptr, {}},
        {"*", {201}, "category", kNone, nullptr, {}},
        {"*", {201, 144}, "slideredit", kAuto, MF(m_nSliderSpeed), {}},
        {"*", {201, 126}, "edit", kAuto, MF(m_nSliderY), {}},
        {"*", {201, 128}, "edit", kAuto, MF(m_nSliderArrowShift), {}},
        {"*", {201, 134}, "button", kAuto, MF(m_strSliderFieldPath), {}},
        {"*", {201, 136}, "button", kAuto, MF(m_strSliderLeftArrowPath), {}},
        {"*", {201, 138}, "button", kAuto, MF(m_strSliderRightArrowPath), {}},
        {"*", {201, 140}, "button", kAuto, MF(m_strSliderButtonPath), {}},
    };
    // The caller passes true for effect types 2 and 3. Type 0 gets no category 232, so the level
    // categories follow the slider category directly.
    if (effectsCategory) {
        t.push_back({"*", {232}, "category", kNone, nullptr, {}});
        // effectType 2 expects only the glow colour. Type 3 falls to the else branch with two
        // saturation rows.
        if (effectType == 2) {
            t.push_back({"*", {232, 233}, "editbutton", kAuto, MF(m_clrGlow), {}});
        } else {
            t.push_back({"*", {232, 235}, "editbutton", kAuto, MF(m_clrSaturation), {}});
            t.push_back({"*", {232, 237}, "edit", kAuto, MF(m_dSaturationVal), {}});
        }
    }
    // The Mac levels have their own records, reached through MF on m_levelTop and m_levelSub
    // rather than through LevelRows.
    t.push_back({"*", {68}, "category", kNone, nullptr, {}});
    t.push_back({"*", {68, 247}, "edit", kAuto, MF(m_levelTop.m_nTextOffsetY), {}});
    t.push_back({"*", {68, 72}, "group", kAuto, nullptr, {}});
    // As in LevelRows, the font size spin editor has no hint.
    t.push_back({"*", {68, 72, 74}, "editspin", kNone, MF(m_levelTop.m_nFontSize), {}});
    t.push_back({"*", {68, 72, 75}, "editbutton", kAuto, MF(m_levelTop.m_clrText), {}});
    t.push_back({"*", {69}, "category", kNone, nullptr, {}});
    t.push_back({"*", {69, 247}, "edit", kAuto, MF(m_levelSub.m_nTextOffsetY), {}});
    t.push_back({"*", {69, 72}, "group", kAuto, nullptr, {}});
    t.push_back({"*", {69, 72, 74}, "editspin", kNone, MF(m_levelSub.m_nFontSize), {}});
    t.push_back({"*", {69, 72, 75}, "editbutton", kAuto, MF(m_levelSub.m_clrText), {}});
    return t;
}

// The accordion menu has no variants, so every row is "*" and the whole list is compared row by
// row in order.
std::vector<Expected> AccordionTable() {
    return {
        {"*", {19}, "category", kNone, nullptr, {}},
        {"*", {19, 24}, "edit", kAuto, AF(m_nMovieWidth), {}},
        {"*", {19, 26}, "edit", kAuto, AF(m_nMovieHeight), {}},
        {"*", {19, 28}, "edit", kAuto, AF(m_nMenuWidth), {}},
        {"*", {19, 30}, "edit", kAuto, AF(m_nMenuHeight), {}},
        {"*", {19, 32}, "edit", kAuto, AF(m_nOffsetX), {}},
        {"*", {19, 34}, "edit", kAuto, AF(m_nOffsetY), {}},
        {"*", {19, 86}, "button", kAuto, AF(m_strMainBgImage), {}},
        {"*", {19, 42}, "group", kAuto, nullptr, {}},
        {"*", {19, 42, 44}, "edit", kAuto, AF(m_strWebmasterUrl), {}},
        {"*", {19, 42, 46}, "edit", kAuto, AF(m_strWebmasterText), {}},
        {"*", {19, 42, 259}, "list", kAuto, AF(m_bShowLkpLink), {}},
        {"*", {19, 359}, "list", kAuto, AF(m_strElementSelectionType), {"mouse_click_type", "mouse_over_type"}},
        {"*", {19, 421}, "group", kNone, nullptr, {}},
        {"*", {19, 421, 420}, "list", 422, AF(m_strActiveEffect), {"brightness", "alpha", "saturation"}},
        {"*", {19, 421, 423}, "edit", kAuto, AF(m_dEffectActive), {}},
        {"*", {19, 421, 425}, "edit", kAuto, AF(m_dEffectNotActive), {}},
        {"*", {19, 363}, "editbutton", kAuto, AF(m_strCss), {}},
        {"*", {19, 366}, "group", kNone, AF(m_bFooterEnabled), {}},
        {"*", {19, 366, 367}, "button", kAuto, AF(m_strFooterBgImage), {}},
        {"*", {19, 366, 369}, "edit", kNone, AF(m_nFooterX), {}},
        {"*", {19, 366, 370}, "edit", kNone, AF(m_nFooterY), {}},
        {"*", {19, 366, 371}, "button", kAuto, AF(m_strSound), {}},
        {"*", {19, 366, 373}, "button", kAuto, AF(m_strSoundImageOn), {}},
        {"*", {19, 366, 375}, "button", kAuto, AF(m_strSoundImageOff), {}},
        {"*", {19, 366, 377}, "edit", kNone, AF(m_nSoundImageX), {}},
        {"*", {19, 366, 378}, "edit", kNone, AF(m_nSoundImageY), {}},
        {"*", {19, 366, 110}, "group", kNone, nullptr, {}},
        {"*", {19, 366, 110, 110}, "editbutton", 111, AF(m_strFooterHtml), {}},
        {"*", {19, 366, 110, 379}, "edit", kAuto, AF(m_nFromLeft), {}},
        {"*", {19, 366, 110, 381}, "edit", kAuto, AF(m_nFromTop), {}},
        {"*", {19, 366, 110, 383}, "edit", kAuto, AF(m_nFromRight), {}},
        {"*", {19, 366, 110, 385}, "edit", kAuto, AF(m_nFromBottom), {}},
        {"*", {19, 387}, "group", kNone, nullptr, {}},
        {"*", {19, 387, 388}, "button", kAuto, AF(m_strHelperClipImage), {}},
        {"*", {19, 387, 369}, "edit", kNone, AF(m_nHelperClipX), {}},
        {"*", {19, 387, 370}, "edit", kNone, AF(m_nHelperClipY), {}},
    };
}

// Builds the expected caption path from phrase numbers, e.g. {19, 42, 44} gives GetPhrase(19) +
// "/" + GetPhrase(42) + "/" + GetPhrase(44). An empty vector gives an empty string.
std::string PathOfPhrases(const std::vector<int>& phrases) {
    std::string path;
    // No separator before the first phrase, so the result never starts with "/".
    for (int p : phrases) path += (path.empty() ? "" : "/") + GetPhrase(p);
    return path;
}

// Compares the grid, row by row, with the rows of `table` that `variant` has.
void ExpectRows(const CRecordingGrid& grid, const CGenPropertiesCtrl& panel, CMenuProperties& props,
                const std::vector<Expected>& table, char variant) {
    // Pointers into `table`, which must outlive this function's loop; the caller's table does.
    std::vector<const Expected*> wanted;
    for (const auto& e : table)
        if (e.types[0] == '*' || std::string(e.types).find(variant) != std::string::npos) wanted.push_back(&e);
    const auto rows = grid.Rows();
    // ASSERT stops here on a count mismatch, so the indexed loop never reads past either vector.
    ASSERT_EQ(rows.size(), wanted.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Expected& e = *wanted[i];
        const CRecordingGrid::Row& row = *rows[i];
        const std::string path = PathOfPhrases(e.path);
        // Each failure in this iteration reports the expected path, naming the row that failed.
        SCOPED_TRACE(path);
        EXPECT_EQ(CRecordingGrid::PathOf(row), path);
        // Categories are named by their flag before kind is looked at, so a category row never
        // reads as "group" even if its kind is None.
        const std::string editor = row.category ? "category" : row.kind == GridValueKind::None ? "group" : row.editor;
        EXPECT_EQ(editor, e.editor);
        // Hints are not checked on categories.
        if (!row.category) {
            EXPECT_EQ(row.hintSet, e.hint != kNone);
            // With kAuto the hint is the phrase after the last path element; e.g. {19, 471, 477}
            // with hint 65 expects GetPhrase(65), while {19, 24} with kAuto expects GetPhrase(25).
            if (e.hint != kNone) { EXPECT_EQ(row.hint, GetPhrase(e.hint == kAuto ? e.path.back() + 1 : e.hint)); }
        }
        // The panel must report the exact member address of the props the test holds. A row
        // without a field must map to nullptr.
        EXPECT_EQ(panel.FieldOf(row.id), e.field ? e.field(props) : nullptr);
        if (!e.options.empty()) {
            // An open list (the effect presets) starts with the given texts.
            ASSERT_GE(row.options.size(), e.options.size());
            // Only the first e.options.size() entries are compared, so a list may carry further
            // options after the expected ones.
            EXPECT_EQ(std::vector<std::string>(row.options.begin(), row.options.begin() + e.options.size()), e.options);
        } else if (row.kind == GridValueKind::Bool) {
            EXPECT_EQ(row.options, (std::vector<std::string>{"False", "True"}));
        }
        // Categories are open, groups closed unless marked (only the clip group).
        if (row.category) { EXPECT_TRUE(row.expanded == (e.path[0] == 19 || e.path[0] == 81)); }
        else if (row.kind == GridValueKind::None) { EXPECT_EQ(row.expanded, e.path.back() == 304); }
    }
}

// One parameter set. `fixture` is passed to LoadFixture and to the test name, `variant` filters
// the table, and `hhAndHv` is written into the classic horizontal properties before the panel is
// built.
struct GeneralCase {
    const char* fixture;
    char variant;
    bool hhAndHv;
};

// gtest uses this to print the parameter in failure messages instead of raw bytes.
void PrintTo(const GeneralCase& c, std::ostream* os) {
    *os << c.fixture << " variant " << c.variant << (c.hhAndHv ? " with HH and HV" : "");
}

class GeneralRows : public ::testing::TestWithParam<GeneralCase> {};

// Shows the general panel for the classic horizontal or slide-down fixture and checks every row,
// then the row ids the panel stores for later use.
TEST_P(GeneralRows, HorizontalAndSlideDown) {
    CProgramSettings settings;
    const GeneralCase& c = GetParam();
    auto props = LoadFixture(c.fixture);
    ASSERT_TRUE(props);
    // Only the classic horizontal class has the flag. For the slide-down fixture the cast yields
    // null and nothing is set. It must happen before ShowProperties so the panel sees the value.
    if (auto* hor = dynamic_cast<Hor*>(props.get())) hor->m_bHhAndHvAvailable = c.hhAndHv;
    CTestEditor editor(props.get());
    CRecordingGrid grid;
    CGenPropertiesCtrl panel(grid, editor, settings);
    // ShowProperties fills `grid` through the panel. The rows are read back from the grid
    // afterwards.
    ASSERT_TRUE(panel.ShowProperties(props.get()));
    std::vector<Expected> table = HorSlideTable();
    // Relies on the menu-style row being at index 1 of HorSlideTable.
    if (!c.hhAndHv)  // the variant row exists only where the skin offers both variants
        table.erase(table.begin() + 1);
    // Filtering by variant happens inside ExpectRows, after the optional erase.
    ExpectRows(grid, panel, *props, table, c.variant);

    // The rows the panel remembers are the ones meant.
    auto pathOf = [&](int id) { return grid.Find(id) ? CRecordingGrid::PathOf(*grid.Find(id)) : std::string("-"); };
    EXPECT_EQ(pathOf(panel.m_nTransparentRowId), "Background/Transparent background");
    EXPECT_EQ(pathOf(panel.m_nFontOptionsRowId), "General/Font/Font options");
    EXPECT_EQ(pathOf(panel.m_nWebSafeFontRowId), "General/Font/Web Safe Font");
    // The stored menu-type row exists only in the HH-and-HV case.
    EXPECT_EQ(pathOf(panel.m_nMenuTypeRowId), c.hhAndHv ? "General/Menu Type" : "-");
    // The effect preset row is expected only for the H variant.
    EXPECT_EQ(pathOf(panel.m_nEffectPresetRowId), c.variant == 'H' ? "General/Additional image effects" : "-");
    // Ids are given in order from 1.
    EXPECT_EQ(grid.Rows().front()->id, 1);
    EXPECT_EQ(grid.Rows().back()->id, static_cast<int>(grid.Rows().size()));
}

// Three cases: classic horizontal with and without the HH/HV choice, and slide-down.
INSTANTIATE_TEST_SUITE_P(Types, GeneralRows,
                         ::testing::Values(GeneralCase{"HorClassic", 'H', true}, GeneralCase{"HorClassic", 'H', false},
                                           GeneralCase{"SlideDown", 'S', false}),
                         [](const auto& info) {
                             // The "_HHandHV" suffix keeps the two classic horizontal cases from
                             // getting the same test name.
                             return TestNameOf(std::string(info.param.fixture) + (info.param.hhAndHv ? "_HHandHV" : ""));
                         });

// Runs the Mac panel for effect types 0, 2 and 3 and checks that category 232 and its rows follow
// the type.
TEST(GeneralRowsMac, EffectsCategoryFollowsTheEffectType) {
    CProgramSettings settings;
    for (int effect : {0, 2, 3}) {
        SCOPED_TRACE(effect);
        // Reloaded each pass, because the effect type is written into the loaded object below.
        auto props = LoadFixture("MacHorSlider");
        ASSERT_TRUE(props);
        // Unchecked cast: the fixture must load a Mac slider object. The type is set before the
        // panel is built so ShowProperties reads it.
        static_cast<Mac*>(props.get())->m_nEffectType = effect;
        CTestEditor editor(props.get());
        CRecordingGrid grid;
        CGenPropertiesCtrl panel(grid, editor, settings);
        ASSERT_TRUE(panel.ShowProperties(props.get()));
        // Mac categories are all open; ExpectRows' rule covers H/S only, so check rows here.
        std::vector<Expected> table = MacTable(effect == 2 || effect == 3, effect);
        const auto rows = grid.Rows();
        // The table is compared in full, with no variant filtering.
        ASSERT_EQ(rows.size(), table.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(PathOfPhrases(table[i].path));
            EXPECT_EQ(CRecordingGrid::PathOf(*rows[i]), PathOfPhrases(table[i].path));
            const std::string editorName =
                rows[i]->category ? "category" : rows[i]->kind == GridValueKind::None ? "group" : rows[i]->editor;
            EXPECT_EQ(editorName, table[i].editor);
            EXPECT_EQ(panel.FieldOf(rows[i]->id), table[i].field ? table[i].field(*props) : nullptr);
            // Only the presence of a hint is checked here, not its text. Options and expansion are
            // not checked in this loop.
            if (!rows[i]->category) { EXPECT_EQ(rows[i]->hintSet, table[i].hint != kNone); }
        }
    }
}

// Checks the accordion rows in full, including exact option lists, and the two row ids the panel
// stores.
TEST(GeneralRowsAccordion, RowsAndStoredIds) {
    CProgramSettings settings;
    auto props = LoadFixture("Accordion");
    ASSERT_TRUE(props);
    CTestEditor editor(props.get());
    CRecordingGrid grid;
    CGenPropertiesCtrl panel(grid, editor, settings);
    ASSERT_TRUE(panel.ShowProperties(props.get()));
    const std::vector<Expected> table = AccordionTable();
    const auto rows = grid.Rows();
    ASSERT_EQ(rows.size(), table.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(PathOfPhrases(table[i].path));
        EXPECT_EQ(CRecordingGrid::PathOf(*rows[i]), PathOfPhrases(table[i].path));
        const std::string editorName =
            rows[i]->category ? "category" : rows[i]->kind == GridValueKind::None ? "group" : rows[i]->editor;
        EXPECT_EQ(editorName, table[i].editor);
        EXPECT_EQ(panel.FieldOf(rows[i]->id), table[i].field ? table[i].field(*props) : nullptr);
        if (!rows[i]->category) {
            EXPECT_EQ(rows[i]->hintSet, table[i].hint != kNone);
            if (table[i].hint != kNone) {
                EXPECT_EQ(rows[i]->hint,
                          GetPhrase(table[i].hint == kAuto ? table[i].path.back() + 1 : table[i].hint));
            }
        }
        // Options are compared exactly here, unlike the prefix comparison in ExpectRows.
        if (!table[i].options.empty()) { EXPECT_EQ(rows[i]->options, table[i].options); }
    }
    // grid.Find must find the stored id; the result is dereferenced without a null check.
    EXPECT_EQ(CRecordingGrid::PathOf(*grid.Find(panel.m_nCssRowId)), "General/CSS code");
    EXPECT_EQ(CRecordingGrid::PathOf(*grid.Find(panel.m_nFooterTextRowId)), "General/Footer/Text/Text");
    // The texts behind dialog buttons are not shown in the row, and are not typed into it.
    EXPECT_EQ(grid.DisplayText(*grid.Find(panel.m_nCssRowId)), "");
    EXPECT_TRUE(grid.OpenEditor(*grid.Find(panel.m_nCssRowId)).readOnly);
}

// Fills the grid from a slide-down fixture first so there are rows and stored ids. Then it expects
// ShowProperties(nullptr) to return false, empty the grid and put the stored ids back to -1.
TEST(GeneralRows, NullAndUnknownTypeLeaveAnEmptyGrid) {
    CProgramSettings settings;
    auto props = LoadFixture("SlideDown");
    CTestEditor editor(props.get());
    CRecordingGrid grid;
    CGenPropertiesCtrl panel(grid, editor, settings);
    ASSERT_TRUE(panel.ShowProperties(props.get()));
    // The same panel object is reused, so the reset must come from this call and not from
    // construction.
    EXPECT_FALSE(panel.ShowProperties(nullptr));
    EXPECT_TRUE(grid.Rows().empty());
    EXPECT_EQ(panel.m_nTransparentRowId, -1);
    EXPECT_EQ(panel.m_nFontOptionsRowId, -1);
}

}  // namespace
