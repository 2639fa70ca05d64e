#pragma once
// Settings, level records, item attributes and animation settings shared by the
// horizontal classic and the slide-down menus.
#include <cstdint>
#include <string>

#include "menutypes/HorSlideBehaviour.h"
#include "menutypes/HorSlideLevel.h"
#include "menutypes/MenuProperties.h"

class CMenuPropertiesHorAndSlide : public CMenuProperties {
public:
    CMenuPropertiesHorAndSlide();
    CMenuPropertiesHorAndSlide(const CMenuPropertiesHorAndSlide& other);

    void ReadItem(pugi::xml_node element, CFlashMenuItem* parent) override;
    void WriteItem(const CFlashMenuItem* item, pugi::xml_node parentElement) override;
    void WriteStructureItems(CXmlSink& sink) const override;
    PlainItemReader ReadsPlainItems() const override;
    // `first`, its following siblings and their subtrees as `item` elements.
    static void WriteItems(const CFlashMenuItem* first, CXmlSink& sink);
    bool ReadBehaviourSettings(pugi::xml_node menu) override;
    bool WriteBehaviourSettings(pugi::xml_node menu) override;
    // Takes the animation settings and m_bPhysicEnabled of a type 1 or 2 menu;
    // any other type changes nothing.
    void CopyBehaviourFrom(const CMenuProperties& other) override;
    std::string GetMovieFileName() const override { return "menu.swf"; }
    std::string GetDataFileName() const override { return "menu_data.xml"; }

    int m_nManualPosX = 0;
    int m_nManualPosY = 0;
    bool m_bSearchButton = true;
    std::string m_strSearchSite = "www.example.com";
    std::string m_strSearchButtonText = "Go";
    std::string m_strSearchWindowMethod = "_blank";
    std::string m_strCustomSearchStr = "http://www.example.com/forum/search.php?sid=";
    bool m_bUseGoogleSearch = true;

    // Skin clips and sounds (media_to_load of open_menu_data.xml).
    std::string m_strLev0LeftPath;
    std::string m_strLev0TopPath;
    std::string m_strLev0MidNormalPath;
    std::string m_strLev0MidMouseoverPath;
    std::string m_strLev0MidSelectedPath;
    std::string m_strLev0RightPath;
    std::string m_strLev0ArrowPath;
    std::string m_strLev0BottomPath;
    std::string m_strLev1LeftPath;
    std::string m_strLev1TopPath;
    std::string m_strLev1MidNormalPath;
    std::string m_strLev1MidMouseoverPath;
    std::string m_strLev1MidSelectedPath;
    std::string m_strLev1RightPath;
    std::string m_strLev1ArrowPath;
    std::string m_strLev1BottomPath;
    std::string m_strSearchButtonPath;
    std::string m_strBgPath;
    std::string m_strSndLevel0MouseoverPath;
    std::string m_strSndLevel1MouseoverPath;
    std::string m_strSndClickPath;

    bool m_bBgClipTile = false;
    std::string m_strBgClipAlignX;
    std::string m_strBgClipAlignY;
    bool m_bStretchBgClipX = false;
    bool m_bStretchBgClipY = false;
    uint32_t m_clrPreloaderOuter = 0x222222;
    uint32_t m_clrPreloaderInner = 0x999999;
    bool m_bPhysicEnabled = false;
    std::string m_strFontName;  // "Default": the movie's own font, written as ""
    bool m_bMusicLoop = false;
    std::string m_strMusicPath;
    std::string m_strMusicImageOn;
    std::string m_strMusicImageOff;
    int m_nMusicButtonX = 0;
    int m_nMusicButtonY = 0;
    HorSlideBehaviour m_behaviour;

protected:
    // Reads/writes every `level` child of `menu` into m_levelTop (numb 0) or
    // m_levelSub (any other numb).
    static void ReadLevels(pugi::xml_node menu, HorSlideLevel& top, HorSlideLevel& sub);
    static void WriteLevels(pugi::xml_node menu, const HorSlideLevel& top, const HorSlideLevel& sub);
    // bg_music: read when present; created at the end of `menu` when missing on writing.
    void ReadMusic(pugi::xml_node menu);
    void WriteMusic(pugi::xml_node menu) const;
    // search_button_presents .. use_google_search, in that order.
    void ReadSearch(pugi::xml_node params);
    void WriteSearch(pugi::xml_node params) const;
    // show_lkp_link, webmaster_text, webmaster_url (the pair only when the text is non-empty).
    void ReadCredits(pugi::xml_node params);
    void WriteCredits(pugi::xml_node params) const;
    // font_name (a "Default" font is written as "").
    void ReadFontName(pugi::xml_node params);
    void WriteFontName(pugi::xml_node params) const;
    // is_physic_enabled .. need_to_stretch_bg_clip_Y then the two preloader colours,
    // with disable_all_app_disapp_effects read into `disableEffects`.
    void ReadBackground(pugi::xml_node params, bool& disableEffects);
    void WriteBackground(pugi::xml_node params, bool disableEffects) const;
    // Reads the item tree under menu_structure's root wrapper, and readies
    // menu_structure for writing it (PrepareWrappedStructure); the media list is
    // handled by the subclasses.
    void ReadItemTree(pugi::xml_node root);
    static pugi::xml_node PrepareItemTree(pugi::xml_node root);
};
