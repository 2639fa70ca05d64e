/*
 * Builds the general-properties grid for one menu properties object, with a row layout chosen by
 * menu type: horizontal classic and slide-down share one builder, while the Mac slider and the
 * accordion each have their own. Most rows are bound to a model field through the base class's Add
 * helpers. Rows whose value is not a single field carry show and apply callbacks in their RowMeta,
 * and these fill a CFieldEdit. ShowProperties resets the remembered row ids and builds the grid
 * again. OnDocumentChanged rebuilds when the menu is replaced or the conditional rows change
 * (RowSet), and refreshes otherwise; OnRefresh then updates which font and background rows are
 * enabled.
 */
#include "panels/GenPropertiesCtrl.h"

#include <algorithm>

#include "document/MenuEditor.h"
#include "lang/Lang.h"
#include "lang/OwnTexts.h"
#include "menutypes/MenuProp_Accordion_pro_v_2_0.h"
#include "menutypes/MenuProp_MacHorSlider_pro_v_2_0.h"
#include "menutypes/MenuProp_hor_classic_pro_v_2_0.h"
#include "menutypes/MenuProp_slide_down_pro_v_2_0.h"
#include "platform/Paths.h"
#include "settings/ProgramSettings.h"
#include "xml/XmlError.h"
#include "xml/XmlHelpers.h"

namespace {

// IsTransparent compares the background path against this exact string.
const char kTransparentImage[] = "menu_data/inv.gif";
// Attribute values in effect XML that start with this prefix are media references, which
// ImportEffectMedia brings over from a preset.
const std::string kMediaPrefix = "menu_data/";

// A media name must stay inside the folder it is taken from.
bool IsPlainFileName(const std::string& name) {
    // Rejects empty names, "." and "..", and any name with either separator, so "a/b.png" and
    // "..\\x.gif" both fail.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// Each cast is checked by menu type, so the result is null for a null pointer or another type and
// callers must test it.
CMenuPropertiesHorAndSlide* AsHorSlide(CMenuProperties* p) {
    return p && (p->GetMenuType() == kMenuTypeHorClassic || p->GetMenuType() == kMenuTypeSlideDown)
               ? static_cast<CMenuPropertiesHorAndSlide*>(p)
               : nullptr;
}
CMenuProp_hor_classic_pro_v_2_0* AsHor(CMenuProperties* p) {
    return p && p->GetMenuType() == kMenuTypeHorClassic ? static_cast<CMenuProp_hor_classic_pro_v_2_0*>(p) : nullptr;
}
CMenuProp_slide_down_pro_v_2_0* AsSlide(CMenuProperties* p) {
    return p && p->GetMenuType() == kMenuTypeSlideDown ? static_cast<CMenuProp_slide_down_pro_v_2_0*>(p) : nullptr;
}
CMenuProp_MacHorSlider_pro_v_2_0* AsMac(CMenuProperties* p) {
    return p && p->GetMenuType() == kMenuTypeMacHorSlider ? static_cast<CMenuProp_MacHorSlider_pro_v_2_0*>(p)
                                                          : nullptr;
}
CMenuProp_Accordion_pro_v_2_0* AsAccordion(CMenuProperties* p) {
    return p && p->GetMenuType() == kMenuTypeAccordion ? static_cast<CMenuProp_Accordion_pro_v_2_0*>(p) : nullptr;
}

// Both level records of a horizontal classic or slide-down menu.
HorSlideLevel* Levels(CMenuProperties* p, int index) {
    // Index 0 gives the top level and any other index the submenu level; the result is null for
    // menu types without these records.
    if (auto* h = AsHor(p)) return index == 0 ? &h->m_levelTop : &h->m_levelSub;
    if (auto* s = AsSlide(p)) return index == 0 ? &s->m_levelTop : &s->m_levelSub;
    return nullptr;
}

}  // namespace

CGenPropertiesCtrl::CGenPropertiesCtrl(IPropertyGrid& grid, IMenuEditor& editor, CProgramSettings& settings)
    : CPropertiesPanelBase(grid, editor, settings) {}

bool CGenPropertiesCtrl::ShowProperties(CMenuProperties* p) {
    ResetRows(1);
    // Row ids go back to -1 so that ids from a previous build are never used; OnDocumentChanged
    // tests the menu type row id against -1.
    m_nTransparentRowId = m_nFontOptionsRowId = m_nWebSafeFontRowId = m_nCustomFontRowId = m_nEffectPresetRowId = -1;
    m_nFooterTextRowId = m_nCssRowId = m_nSliderSpeedRowId = m_nMenuTypeRowId = m_nBackgroundNameRowId = -1;
    // The preset choice starts at "default"; OnDocumentChanged puts the previous choice back after
    // a rebuild it starts itself.
    m_nEffectPreset = 0;
    m_pProperties = p;
    if (!p) return false;
    switch (p->GetMenuType()) {
    case kMenuTypeHorClassic:
    case kMenuTypeSlideDown: BuildHorAndSlide(); break;
    case kMenuTypeMacHorSlider: BuildMacSlider(); break;
    case kMenuTypeAccordion: BuildAccordion(); break;
    // An unknown menu type leaves the grid reset with no rows, although m_pProperties keeps
    // pointing at `p`.
    default: return false;
    }
    // Remembers which conditional rows this build made, so that OnDocumentChanged can tell when
    // the grid must be built again.
    m_nRowSet = RowSet();
    OnRefresh();
    return true;
}

int CGenPropertiesCtrl::RowSet() const {
    // A Mac slider with effect type 2 or 3 yields that type, since each has its own effects rows;
    // a horizontal classic menu yields 1 when its menu type row exists; every other case yields 0.
    if (auto* mac = AsMac(m_pProperties)) return mac->m_nEffectType == 2 || mac->m_nEffectType == 3 ? mac->m_nEffectType : 0;
    if (auto* hor = AsHor(m_pProperties)) return hor->m_bHhAndHvAvailable ? 1 : 0;
    return 0;
}

void CGenPropertiesCtrl::AddRightClickGroup(GridHandle general) {
    CMenuProperties* p = m_pProperties;
    // Shared by all three builders; the group holds the webmaster link, its text and the link
    // option.
    GridHandle group = AddGroup(general, 42);
    AddText(group, 44, &p->m_strWebmasterUrl);
    AddText(group, 46, &p->m_strWebmasterText);
    AddBool(group, 259, &p->m_bShowLkpLink);
}

void CGenPropertiesCtrl::AddMusicGroup(GridHandle parent, bool* loop, std::string* music, std::string* on,
                                       std::string* off, int32_t* x, int32_t* y) {
    // The fields come in as pointers so the same group serves each menu type's own music settings.
    GridHandle group = AddGroup(parent, 458, kNoHint);
    AddBool(group, 459, loop);
    AddFile(group, 461, music, kFileSound);
    AddFile(group, 463, on, kFileImage);
    AddFile(group, 465, off, kFileImage);
    AddInt(group, 467, x);
    AddInt(group, 469, y);
}

// Null for the accordion, which has no font group, so UpdateFontRows does nothing there.
std::string* CGenPropertiesCtrl::FontNameField() const {
    if (auto* hs = AsHorSlide(m_pProperties)) return &hs->m_strFontName;
    if (auto* mac = AsMac(m_pProperties)) return &mac->m_strFontName;
    return nullptr;
}

void CGenPropertiesCtrl::AddFontGroup(GridHandle parent, std::string* fontName) {
    GridHandle group = AddGroup(parent, 471, kNoHint);

    // The option follows the font name: a converted font is the custom one.
    GridHandle options = AddIntChoice(group, 472, kEditorRadioButton, nullptr, {GetPhrase(473), GetPhrase(474)},
                                      {0, 1}, kNoHint);
    m_grid.SetLook(options, GridLook::Radio);
    m_grid.SetTallRow(options, true);
    RowMeta& option = Meta(options);
    // The radio row has no field of its own, so its shown value is derived from the font name: the
    // custom option whenever the name is an external font.
    option.show = [this, fontName] { return GetPhrase(IsExternalFont(*fontName) ? 474 : 473); };
    // Value 0 sets the name to "Arial". Value 1 with an external font already in place changes
    // nothing. Otherwise a font is converted, and a missing hook or a cancelled conversion returns
    // false with an empty reason and no change in the edit.
    option.apply = [this, fontName](const FieldValue& value, CFieldEdit& edit, std::string* why) {
        if (std::get<int32_t>(value) == 0) {
            edit.Set(fontName, std::string("Arial"));
            return true;
        }
        // Choosing the custom font converts one at once; a cancelled or failed
        // conversion leaves the option as it was.
        if (IsExternalFont(*fontName)) return true;
        std::optional<std::string> name = m_hooks.convertCustomFont ? m_hooks.convertCustomFont() : std::nullopt;
        if (!name) {
            if (why) why->clear();
            return false;
        }
        edit.Set(fontName, *name);
        return true;
    };
    m_nFontOptionsRowId = IdOf(options);
    ShowRow(m_nFontOptionsRowId);

    // The list starts with the default label, followed by the web-safe names.
    std::vector<std::string> fonts{g_strDefaultFontLabel};
    fonts.insert(fonts.end(), g_WebSafeFonts.begin(), g_WebSafeFonts.end());
    GridHandle webSafe = AddChoice(group, 477, fontName, fonts, false, 65);
    // An empty name is the movie's own font, shown as "Default"; showing it writes nothing.
    Meta(webSafe).show = [fontName] { return fontName->empty() ? g_strDefaultFontLabel : *fontName; };
    m_nWebSafeFontRowId = IdOf(webSafe);
    ShowRow(m_nWebSafeFontRowId);

    GridHandle custom = AddButton(group, 474, kEditorButton, kNoHint);
    m_nCustomFontRowId = IdOf(custom);
    const int customId = m_nCustomFontRowId;
    RowMeta& button = Meta(custom);
    button.caption = [] { return GetPhrase(478); };
    // Converts a font straight away and commits a one-field edit for the custom button's row; it
    // returns false, changing nothing, when there is no hook or the conversion gives no name.
    button.press = [this, fontName, customId] {
        if (!m_hooks.convertCustomFont) return false;
        std::optional<std::string> name = m_hooks.convertCustomFont();
        if (!name) return false;
        CFieldEdit edit;
        edit.Set(fontName, *name);
        Commit(customId, edit, false);
        return true;
    };
}

void CGenPropertiesCtrl::UpdateFontRows() {
    const std::string* font = FontNameField();
    if (!font) return;
    // Only one of the two font rows is usable at a time: the web-safe list for a built-in name and
    // the button for an external font.
    const bool custom = IsExternalFont(*font);
    SetRowEnabled(m_nWebSafeFontRowId, !custom);
    SetRowEnabled(m_nCustomFontRowId, custom);
}

void CGenPropertiesCtrl::AddEffectPresetRow(GridHandle general) {
    auto* hor = AsHor(m_pProperties);
    // A choice value is also its index in `names`: "default" is 0 and the k-th preset (counting
    // from 0) is k + 1.
    std::vector<std::string> names{"default"};
    std::vector<int> values{0};
    if (m_hooks.effectPresets)
        for (const CMenuProperties* preset : *m_hooks.effectPresets) {
            values.push_back(static_cast<int>(names.size()));
            names.push_back(preset->m_strPresetName);
        }
    GridHandle effects = AddIntChoice(general, 494, kEditorList, nullptr, names, values);
    RowMeta& meta = Meta(effects);
    // The stored choice is clamped into the list, so a choice left from a longer preset list shows
    // the last name: 5 with three names shows names[2].
    meta.show = [this, names] { return names[static_cast<size_t>(std::clamp<int>(m_nEffectPreset, 0, int(names.size()) - 1))]; };
    // "default" and the first preset copy the same effect; with no presets nothing is copied.
    meta.apply = [this, hor](const FieldValue& value, CFieldEdit& edit, std::string*) {
        // The choice is stored here directly, outside the edit, so it is not part of the undo
        // step.
        m_nEffectPreset = std::get<int32_t>(value);
        const int i = std::max(0, m_nEffectPreset - 1);
        // A preset index past the list, or a preset that is not a horizontal classic menu, copies
        // nothing; the apply still succeeds.
        if (m_hooks.effectPresets && i < static_cast<int>(m_hooks.effectPresets->size()))
            if (auto* preset = AsHor((*m_hooks.effectPresets)[static_cast<size_t>(i)]))
                edit.Set(&hor->m_strIllustrationClipEffXml,
                         ImportEffectMedia(preset->m_strIllustrationClipEffXml, preset->m_strTemplateFolder));
        return true;
    };
    m_nEffectPresetRowId = IdOf(effects);
    ShowRow(m_nEffectPresetRowId);
}

bool CGenPropertiesCtrl::IsTransparent() const {
    auto* hs = AsHorSlide(m_pProperties);
    return hs && hs->m_strBgPath == kTransparentImage;
}

void CGenPropertiesCtrl::AddTransparentRow(GridHandle background, CMenuPropertiesHorAndSlide& hs) {
    // An empty FieldRef means the row edits no field of its own; its value comes from `show` and
    // its changes from `apply`.
    GridHandle transparent = AddValue(background, 84, kEditorList, FieldRef{});
    SetRowOptions(transparent, BoolTexts());
    RowMeta& meta = Meta(transparent);
    meta.kind = GridValueKind::Bool;
    meta.show = [this] { return BoolTexts()[IsTransparent() ? 1 : 0]; };
    CMenuPropertiesHorAndSlide* bg = &hs;
    meta.apply = [this, bg](const FieldValue& value, CFieldEdit& edit, std::string* why) {
        // Turning it off clears the background path and leaves the tile and stretch settings as
        // they are.
        if (!std::get<bool>(value)) {
            edit.Set(&bg->m_strBgPath, std::string());
            return true;
        }
        // Already transparent: nothing to import or change.
        if (IsTransparent()) return true;
        const std::string imported =
            m_editor.ImportMediaFile(ResolveCaseInsensitive(m_settings.m_strProgramFolder, "Data/Images/inv.gif"));
        // Only a picture that reached the menu's folder makes it transparent.
        if (imported.empty()) {
            if (why) *why = Text(EText::TheTransparentPictureCouldNot);
            return false;
        }
        // The imported path, tiling off and stretching on both axes all go into one edit, so a
        // single undo restores them together.
        edit.Set(&bg->m_strBgPath, imported);
        edit.Set(&bg->m_bBgClipTile, false);
        edit.Set(&bg->m_bStretchBgClipX, true);
        edit.Set(&bg->m_bStretchBgClipY, true);
        return true;
    };
    m_nTransparentRowId = IdOf(transparent);
    ShowRow(m_nTransparentRowId);
}

void CGenPropertiesCtrl::BuildHorAndSlide() {
    auto* hs = AsHorSlide(m_pProperties);
    auto* hor = AsHor(m_pProperties);
    auto* slide = AsSlide(m_pProperties);
    // BuildHorAndSlide runs only for these two types, so `slide` is non-null whenever `hor` is
    // null; the same holds for every hor-or-slide choice below.
    bool& colorize = hor ? hor->m_bColorize : slide->m_bColorize;

    GridHandle general = AddCategory(19);
    // The menu type row exists only when both styles are available; OnDocumentChanged uses its id
    // to refill the behaviour list.
    if (hor && hor->m_bHhAndHvAvailable)
        m_nMenuTypeRowId = IdOf(AddBool(general, 22, &hor->m_bHorVertStyle, kHintNext, {GetPhrase(20), GetPhrase(21)}));
    AddInt(general, 24, &hs->m_nMovieWidth);
    AddInt(general, 26, &hs->m_nMovieHeight);
    // The position rows are bound to different fields in each menu type.
    AddInt(general, 32, hor ? &hor->m_nManualPosX : &slide->m_nBaseShiftX);
    AddInt(general, 34, hor ? &hor->m_nManualPosY : &slide->m_nBaseShiftY);

    GridHandle search = AddGroup(general, 36, kHintNext, false, &hs->m_bSearchButton);
    AddText(search, 40, &hs->m_strSearchButtonText);
    AddFile(search, 306, &hs->m_strSearchButtonPath, kFileImage);
    AddText(search, 318, &hs->m_strSearchWindowMethod);
    AddBool(search, 320, &hs->m_bUseGoogleSearch);
    AddText(search, 38, &hs->m_strSearchSite);
    AddText(search, 322, &hs->m_strCustomSearchStr);

    GridHandle preloader = AddGroup(general, 231, kNoHint);
    AddColour(preloader, 347, &hs->m_clrPreloaderOuter);
    AddColour(preloader, 349, &hs->m_clrPreloaderInner);

    AddRightClickGroup(general);

    GridHandle colorizeGroup = AddGroup(general, 48, kHintNext, false, &colorize);
    AddColour(colorizeGroup, 50, hor ? &hor->m_clrColorize : &slide->m_clrColorize);
    GridHandle saturation = AddValue(colorizeGroup, 52, kEditorSliderEdit,
                                     hor ? &hor->m_nColorizeSaturation : &slide->m_nColorizeSaturation);
    // The saturation slider is limited to 0..100.
    Meta(saturation).range = {0, 100};
    ShowRow(IdOf(saturation));
    if (slide) AddBool(colorizeGroup, 54, &slide->m_bColorizeBg);

    AddFontGroup(general, &hs->m_strFontName);

    AddBool(general, 60, &hs->m_bPhysicEnabled);
    AddBool(general, 62, hor ? &hor->m_bDisableAppDisappEffects : &slide->m_bDisableAppDisappEffects);
    if (hor) AddEffectPresetRow(general);
    if (slide) {
        AddDouble(general, 102, &slide->m_dSlideSpeed);
        AddDouble(general, 104, &slide->m_dSlideAccel);
    }

    GridHandle media = AddGroup(general, 302);
    AddFile(media, 308, &hs->m_strSndLevel0MouseoverPath, kFileSound);
    AddFile(media, 310, &hs->m_strSndLevel1MouseoverPath, kFileSound);
    AddFile(media, 312, &hs->m_strSndClickPath, kFileSound);
    AddMusicGroup(media, &hs->m_bMusicLoop, &hs->m_strMusicPath, &hs->m_strMusicImageOn, &hs->m_strMusicImageOff,
                  &hs->m_nMusicButtonX, &hs->m_nMusicButtonY);

    // Levels is non-null here because the menu is one of the two types it knows.
    BuildHorSlideLevel(68, *Levels(m_pProperties, 0));
    // The submenu category is kept so that the clips group can go inside it.
    GridHandle submenu = BuildHorSlideLevel(69, *Levels(m_pProperties, 1));

    // The skin's clips, inside the last category (the submenu's).
    GridHandle clips = AddGroup(submenu, 304, 305, true);
    // The horizontal classic skin has left, right and arrow clips and a stretch option, while
    // slide-down has top, bottom and arrow clips; phrase 324 labels each level's arrow.
    if (hor) {
        AddBool(clips, 326, &hor->m_bStretchDecorClipsLevel0);
        AddFile(clips, 274, &hs->m_strLev0LeftPath, kFileImage);
        AddFile(clips, 278, &hs->m_strLev0MidNormalPath, kFileImage);
        AddFile(clips, 280, &hs->m_strLev0MidMouseoverPath, kFileImage);
        AddFile(clips, 282, &hs->m_strLev0MidSelectedPath, kFileImage);
        AddFile(clips, 284, &hs->m_strLev0RightPath, kFileImage);
        AddFile(clips, 324, &hs->m_strLev0ArrowPath, kFileImage);
        AddFile(clips, 288, &hs->m_strLev1LeftPath, kFileImage);
        AddFile(clips, 290, &hs->m_strLev1TopPath, kFileImage);
        AddFile(clips, 292, &hs->m_strLev1MidNormalPath, kFileImage);
        AddFile(clips, 294, &hs->m_strLev1MidMouseoverPath, kFileImage);
        AddFile(clips, 296, &hs->m_strLev1MidSelectedPath, kFileImage);
        AddFile(clips, 298, &hs->m_strLev1RightPath, kFileImage);
        AddFile(clips, 300, &hs->m_strLev1BottomPath, kFileImage);
        AddFile(clips, 324, &hs->m_strLev1ArrowPath, kFileImage);
    } else {
        AddFile(clips, 276, &hs->m_strLev0TopPath, kFileImage);
        AddFile(clips, 278, &hs->m_strLev0MidNormalPath, kFileImage);
        AddFile(clips, 280, &hs->m_strLev0MidMouseoverPath, kFileImage);
        AddFile(clips, 282, &hs->m_strLev0MidSelectedPath, kFileImage);
        AddFile(clips, 286, &hs->m_strLev0BottomPath, kFileImage);
        AddFile(clips, 324, &hs->m_strLev0ArrowPath, kFileImage);
        AddFile(clips, 290, &hs->m_strLev1TopPath, kFileImage);
        AddFile(clips, 292, &hs->m_strLev1MidNormalPath, kFileImage);
        AddFile(clips, 294, &hs->m_strLev1MidMouseoverPath, kFileImage);
        AddFile(clips, 296, &hs->m_strLev1MidSelectedPath, kFileImage);
        AddFile(clips, 300, &hs->m_strLev1BottomPath, kFileImage);
        AddFile(clips, 324, &hs->m_strLev1ArrowPath, kFileImage);
    }

    GridHandle background = AddCategory(81);
    // The transparent row comes before the background file row, whose id UpdateBackgroundRows
    // greys.
    AddTransparentRow(background, *hs);
    m_nBackgroundNameRowId = IdOf(AddFile(background, 86, &hs->m_strBgPath, kFileImage));
    AddBool(background, 88, &hs->m_bBgClipTile);
    AddChoice(background, 90, &hs->m_strBgClipAlignX, {"left", "center", "right"}, false);
    AddChoice(background, 92, &hs->m_strBgClipAlignY, {"top", "center", "bottom"}, false);
    AddBool(background, 94, &hs->m_bStretchBgClipX);
    AddBool(background, 96, &hs->m_bStretchBgClipY);
}

GridHandle CGenPropertiesCtrl::BuildHorSlideLevel(int categoryPhrase, HorSlideLevel& level) {
    GridHandle category = AddCategory(categoryPhrase, false);

    GridHandle content = AddGroup(category, 338, kNoHint);
    AddInt(content, 339, &level.m_nDistX);
    AddInt(content, 341, &level.m_nDistY);
    AddDouble(content, 343, &level.m_dHeightCoef);
    GridHandle fixedWidth = AddValue(content, 70, kEditorEditSpin, &level.m_nFixedMenuWidth);
    // The fixed width takes -1..1000.
    Meta(fixedWidth).range = {-1, 1000};
    ShowRow(IdOf(fixedWidth));
    AddChoice(content, 328, &level.m_strContentAlign, {"left", "center", "right"}, false);
    AddInt(content, 330, &level.m_nDist0);
    AddInt(content, 332, &level.m_nDist1);
    AddInt(content, 334, &level.m_nDist2);
    AddInt(content, 336, &level.m_nDist3);
    AddInt(content, 345, &level.m_nContentOffsetY);

    GridHandle font = AddGroup(category, 72);
    GridHandle size = AddValue(font, 74, kEditorEditSpin, &level.m_nFontSize, kNoHint);
    RowMeta& sizeMeta = Meta(size);
    sizeMeta.range = {0, 100};
    // A size outside 0..100 is stored at the nearest end.
    sizeMeta.rule = [&level](CFieldEdit& edit) {
        edit.Set(&level.m_nFontSize, std::clamp(std::get<int32_t>(edit.Get(&level.m_nFontSize)), 0, 100));
    };
    ShowRow(IdOf(size));
    AddBool(font, 261, &level.m_bUnderlineNormal);
    AddBool(font, 263, &level.m_bUnderlineMouseover);
    AddBool(font, 265, &level.m_bUnderlineSelected);
    AddBool(font, 267, &level.m_bBoldNormal);
    AddBool(font, 269, &level.m_bBoldMouseover);
    AddBool(font, 271, &level.m_bBoldSelected);
    AddColour(font, 75, &level.m_clrNormal);
    AddColour(font, 77, &level.m_clrMouseover);
    AddColour(font, 79, &level.m_clrSelected);

    GridHandle colorize = AddGroup(category, 48, kNoHint);
    AddBool(colorize, 255, &level.m_bTakeGlobalColorize);
    uint32_t* colours[3] = {&level.m_clrColorizeNormal, &level.m_clrColorizeMouseover, &level.m_clrColorizeSelected};
    int32_t* saturations[3] = {&level.m_nSaturationNormal, &level.m_nSaturationMouseover, &level.m_nSaturationSelected};
    // States 0, 1 and 2 take their group titles from phrases 249, 251 and 253.
    for (int state = 0; state < 3; ++state) {
        GridHandle group = AddGroup(colorize, 249 + 2 * state);
        AddColour(group, 50, colours[state]);
        GridHandle saturation = AddValue(group, 52, kEditorSliderEdit, saturations[state]);
        // A level's own saturation means the level stops taking the global colorize data.
        Meta(saturation).rule = [&level](CFieldEdit& edit) { edit.Set(&level.m_bTakeGlobalColorize, false); };
        ShowRow(IdOf(saturation));
    }
    return category;
}

void CGenPropertiesCtrl::BuildMacSlider() {
    auto* mac = AsMac(m_pProperties);
    GridHandle general = AddCategory(19);
    AddInt(general, 24, &mac->m_nMovieWidth);
    AddInt(general, 26, &mac->m_nMovieHeight);
    AddInt(general, 122, &mac->m_nSliderAndPicAreaWidth);
    AddInt(general, 243, &mac->m_nPicAreaLeftOffset);
    AddInt(general, 245, &mac->m_nPicAreaRightOffset);
    AddInt(general, 124, &mac->m_nReflectionFloorY);
    AddInt(general, 130, &mac->m_nDistBetweenItems);
    AddInt(general, 132, &mac->m_nImageBorderFadeWidth);
    AddFile(general, 86, &mac->m_strMainBgImage, kFileImage);
    AddRightClickGroup(general);
    AddBool(general, 142, &mac->m_bMotionBlur);
    AddBool(general, 239, &mac->m_bSnow);
    AddBool(general, 241, &mac->m_bReflection);
    GridHandle media = AddGroup(general, 302);
    AddFile(media, 314, &mac->m_strLevel0ClickPath, kFileSound);
    AddFile(media, 316, &mac->m_strLevel1ClickPath, kFileSound);
    AddFile(media, 310, &mac->m_strLevel1MouseoverPath, kFileSound);
    AddMusicGroup(media, &mac->m_bMusicLoop, &mac->m_strMusicPath, &mac->m_strMusicImageOn, &mac->m_strMusicImageOff,
                  &mac->m_nMusicButtonX, &mac->m_nMusicButtonY);
    AddFontGroup(general, &mac->m_strFontName);

    GridHandle slider = AddCategory(201);
    GridHandle speed = AddValue(slider, 144, kEditorSliderEdit, &mac->m_nSliderSpeed);
    Meta(speed).range = {1, 100};
    m_nSliderSpeedRowId = IdOf(speed);
    ShowRow(m_nSliderSpeedRowId);
    AddInt(slider, 126, &mac->m_nSliderY);
    AddInt(slider, 128, &mac->m_nSliderArrowShift);
    AddFile(slider, 134, &mac->m_strSliderFieldPath, kFileImage);
    AddFile(slider, 136, &mac->m_strSliderLeftArrowPath, kFileImage);
    AddFile(slider, 138, &mac->m_strSliderRightArrowPath, kFileImage);
    AddFile(slider, 140, &mac->m_strSliderButtonPath, kFileImage);

    // The effects category matches RowSet: glow colour for type 2, saturation colour and value for
    // type 3, and none for other types. A type change therefore rebuilds the grid.
    if (mac->m_nEffectType == 2 || mac->m_nEffectType == 3) {
        GridHandle effects = AddCategory(232);
        if (mac->m_nEffectType == 2) {
            AddColour(effects, 233, &mac->m_clrGlow);
        } else {
            AddColour(effects, 235, &mac->m_clrSaturation);
            AddDouble(effects, 237, &mac->m_dSaturationVal);
        }
    }

    MacLevel* levels[2] = {&mac->m_levelTop, &mac->m_levelSub};
    for (int i = 0; i < 2; ++i) {
        GridHandle category = AddCategory(i == 0 ? 68 : 69);
        AddInt(category, 247, &levels[i]->m_nTextOffsetY);
        GridHandle font = AddGroup(category, 72);
        // The Mac slider's font size has neither a range nor a clamping rule.
        GridHandle size = AddValue(font, 74, kEditorEditSpin, &levels[i]->m_nFontSize, kNoHint);
        ShowRow(IdOf(size));
        AddColour(font, 75, &levels[i]->m_clrText);
    }
}

void CGenPropertiesCtrl::BuildAccordion() {
    auto* acc = AsAccordion(m_pProperties);
    GridHandle general = AddCategory(19);
    AddInt(general, 24, &acc->m_nMovieWidth);
    AddInt(general, 26, &acc->m_nMovieHeight);
    AddInt(general, 28, &acc->m_nMenuWidth);
    AddInt(general, 30, &acc->m_nMenuHeight);
    AddInt(general, 32, &acc->m_nOffsetX);
    AddInt(general, 34, &acc->m_nOffsetY);
    AddFile(general, 86, &acc->m_strMainBgImage, kFileImage);
    AddRightClickGroup(general);
    AddChoice(general, 359, &acc->m_strElementSelectionType, {"mouse_click_type", "mouse_over_type"}, false);

    GridHandle effect = AddGroup(general, 421, kNoHint);
    AddChoice(effect, 420, &acc->m_strActiveEffect, {"brightness", "alpha", "saturation"}, false, 422);
    AddDouble(effect, 423, &acc->m_dEffectActive);
    AddDouble(effect, 425, &acc->m_dEffectNotActive);

    GridHandle css = AddDialogText(general, 363, kEditorEditButton, &acc->m_strCss, true, true);
    Meta(css).caption = [] { return GetPhrase(361); };
    m_nCssRowId = IdOf(css);

    // The footer group is bound to its enabled flag.
    GridHandle footer = AddGroup(general, 366, kNoHint, false, &acc->m_bFooterEnabled);
    AddFile(footer, 367, &acc->m_strFooterBgImage, kFileImage);
    AddInt(footer, 369, &acc->m_nFooterX, kNoHint);
    AddInt(footer, 370, &acc->m_nFooterY, kNoHint);
    AddFile(footer, 371, &acc->m_strSound, kFileSound);
    AddFile(footer, 373, &acc->m_strSoundImageOn, kFileImage);
    AddFile(footer, 375, &acc->m_strSoundImageOff, kFileImage);
    AddInt(footer, 377, &acc->m_nSoundImageX, kNoHint);
    AddInt(footer, 378, &acc->m_nSoundImageY, kNoHint);
    GridHandle text = AddGroup(footer, 110, kNoHint);
    m_nFooterTextRowId = IdOf(AddDialogText(text, 110, kEditorEditButton, &acc->m_strFooterHtml, false, true, 111));
    AddInt(text, 379, &acc->m_nFromLeft);
    AddInt(text, 381, &acc->m_nFromTop);
    AddInt(text, 383, &acc->m_nFromRight);
    AddInt(text, 385, &acc->m_nFromBottom);

    GridHandle clip = AddGroup(general, 387, kNoHint);
    AddFile(clip, 388, &acc->m_strHelperClipImage, kFileImage);
    AddInt(clip, 369, &acc->m_nHelperClipX, kNoHint);
    AddInt(clip, 370, &acc->m_nHelperClipY, kNoHint);
}

void CGenPropertiesCtrl::UpdateBackgroundRows() {
    if (!AsHorSlide(m_pProperties)) return;
    // Greyed while the transparent picture is the background.
    SetRowEnabled(m_nBackgroundNameRowId, !IsTransparent());
}

std::string CGenPropertiesCtrl::ImportEffectMedia(const std::string& text, const std::string& presetFolder) {
    pugi::xml_document doc;
    const CResult<pugi::xml_node> parsed = XmlParseString(doc, text);
    if (!parsed) return text;  // the writer drops a text that does not parse
    const pugi::xml_node root = *parsed;
    if (!root) return text;
    bool rewritten = false;
    // Selects every attribute of the root element and of all its descendants.
    for (const pugi::xpath_node& found : root.select_nodes("descendant-or-self::*/@*")) {
        pugi::xml_attribute a = found.attribute();
        const std::string value = a.value();
        if (value.compare(0, kMediaPrefix.size(), kMediaPrefix) != 0) continue;
        // The file comes from the preset's own media; a reference that cannot be
        // brought along is emptied rather than left pointing at nothing.
        std::string imported;
        // Only a plain file name right after the prefix is looked for in the preset folder,
        // matched without regard to case; anything else ends up as "".
        if (!presetFolder.empty() && IsPlainFileName(value.substr(kMediaPrefix.size()))) {
            const std::string source = ResolveCaseInsensitive(WithTrailingSlash(presetFolder), value);
            if (IsRegularFile(source)) imported = m_editor.ImportMediaFile(source);
        }
        // Any reference whose import differs is rewritten, including one emptied because the file
        // is missing: "menu_data/x.png" missing from the preset becomes "".
        if (imported != value) {
            a.set_value(imported.c_str());
            rewritten = true;
        }
    }
    // With nothing rewritten, the original text comes back unchanged, formatting included.
    return rewritten ? XmlNodeText(root) : text;
}

// Property edits made here carry the General kind and the row's path; commands merge only when
// kind and path are equal.
SDocumentChange CGenPropertiesCtrl::ChangeFor(const std::string& path) const {
    SDocumentChange change;
    change.kind = DocumentChangeKind::General;
    change.property = path;
    return change;
}

void CGenPropertiesCtrl::OnRefresh() {
    UpdateFontRows();
    UpdateBackgroundRows();
}

void CGenPropertiesCtrl::OnDocumentChanged(const SDocumentChange& change) {
    // A replaced menu needs a full rebuild for the editor's new menu object.
    if (change.kind == DocumentChangeKind::MenuReplaced) {
        ShowProperties(m_editor.Menu());
        return;
    }
    // Changes of other kinds do not affect these rows.
    if (change.kind != DocumentChangeKind::General || !m_pProperties) return;
    if (RowSet() != m_nRowSet) {
        // Rows come or go: built again, with the preset chosen last kept.
        const int32_t preset = m_nEffectPreset;
        ShowProperties(m_pProperties);
        m_nEffectPreset = preset;
        ShowRow(m_nEffectPresetRowId);
    } else {
        Refresh();
    }
    // A variant change (made here, undone or redone) needs the matching behaviour list.
    if (m_nMenuTypeRowId >= 0 && change.property == PathOfRow(m_nMenuTypeRowId) && m_hooks.fillPresetList)
        m_hooks.fillPresetList();
}
