#pragma once
// Settings, level records, item attributes and animation settings shared by the
// horizontal classic and the slide-down menus.
#include <cstdint>
#include <span>
#include <string>

#include "menutypes/HorSlideBehaviour.h"
#include "menutypes/HorSlideLevel.h"
#include "menutypes/MenuProperties.h"
#include "xml/SettingTable.h"
#include "xml/XmlHelpers.h"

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
    // The menu-wide tint (written as 0 while off) and the level records.
    bool m_bColorize = false;
    uint32_t m_clrColorize = 0xFFFFFF;
    int m_nColorizeSaturation = 0;
    bool m_bDisableAppDisappEffects = false;
    HorSlideLevel m_levelTop;
    HorSlideLevel m_levelSub;

    // bg_music under `menu`.
    static std::span<const SettingRow<CMenuPropertiesHorAndSlide>> MusicRows();

protected:
    // Reads/writes every `level` child of `menu` into m_levelTop (numb 0) or
    // m_levelSub (any other numb).
    static void ReadLevels(pugi::xml_node menu, HorSlideLevel& top, HorSlideLevel& sub);
    static void WriteLevels(pugi::xml_node menu, const HorSlideLevel& top, const HorSlideLevel& sub);
    // bg_music: read when present; created at the end of `menu` when missing on writing.
    void ReadMusic(pugi::xml_node menu);
    void WriteMusic(pugi::xml_node menu) const;
    // The parts of the general settings around the type's own table: the
    // version and stored text, the tint switch, the levels and the music.
    bool BeginReadingGeneral(pugi::xml_node menu);
    void EndReadingGeneral(pugi::xml_node menu);
    void EndWritingGeneral(pugi::xml_node menu, pugi::xml_node params);
    // What a type keeps beside its table under `menu`; written after the
    // table's attributes and before the levels.
    virtual void ReadExtras(pugi::xml_node) {}
    virtual void WriteExtras(pugi::xml_node) {}
    // Reads the item tree under menu_structure's root wrapper, and readies
    // menu_structure for writing it (PrepareWrappedStructure); the media list is
    // handled by the subclasses.
    void ReadItemTree(pugi::xml_node root);
    static pugi::xml_node PrepareItemTree(pugi::xml_node root);
};

// A horizontal classic or slide-down menu type `Menu`, read and written
// through its table Menu::Rows(): spec_menu_params (under `menu`) and
// media_to_load (under open_menu_data.xml's root).
template <class Menu>
class CHorSlideMenu : public CMenuPropertiesHorAndSlide {
public:
    bool ReadGeneralSettings(pugi::xml_node menu) override {
        if (!BeginReadingGeneral(menu)) return false;
        ReadSettings(SettingBlock(Menu::Rows(), "spec_menu_params"), menu, Self());
        EndReadingGeneral(menu);
        return true;
    }
    bool WriteGeneralSettings(pugi::xml_node menu) override {
        pugi::xml_node params = XmlFindChild(menu, "spec_menu_params");
        if (!params) return false;
        WriteSettings(SettingBlock(Menu::Rows(), "spec_menu_params"), menu, Self());
        EndWritingGeneral(menu, params);
        return true;
    }
    bool ReadMenuStructure(pugi::xml_node root) override {
        if (!ReadSettings(SettingBlock(Menu::Rows(), "media_to_load"), root, Self())) return false;
        ReadItemTree(root);
        return true;
    }
    bool WriteMenuStructureShell(pugi::xml_node root, pugi::xml_node& structure) override {
        if (!WriteSettings(SettingBlock(Menu::Rows(), "media_to_load"), root, Self())) return false;
        structure = PrepareItemTree(root);
        return true;
    }

private:
    Menu& Self() { return static_cast<Menu&>(*this); }
};
