// Slide-down menu: template values, the elements it leaves alone, and the
// fields whose missing attributes behave differently.
#include <gtest/gtest.h>

#include "MenuTypesTestSupport.h"
#include "ScriptedPrompt.h"
#include "menutypes/MenuProp_slide_down_pro_v_2_0.h"
#include "menutypes/MenuTypeLabel.h"
#include "menutypes/MenuFolder.h"
#include "xml/XMLManager.h"

namespace {

using SlideDown = CMenuProp_slide_down_pro_v_2_0;

std::string Menu(const std::string& params, const std::string& children = "") {
    return "<menu type=\"slide down pro v 2.0\" program_version=\"pro v 2.0\"><spec_menu_params " + params + "/>" +
           children + "</menu>";
}

TEST(SlideDownRead, FullTemplate) {
    TempDir dir;
    CScriptedPrompt prompt;
    CXMLManager manager;
    auto loaded = LoadMenuOrNull(manager, CopyMenuFixture(dir, "SlideDown"), false);
    ASSERT_NE(loaded, nullptr);
    auto& p = dynamic_cast<SlideDown&>(*loaded);
    EXPECT_EQ(GetMenuTypeLabel(p), "Slide");
    EXPECT_EQ(p.m_nMovieWidth, 220);
    EXPECT_EQ(p.m_nBaseShiftX, 10);
    EXPECT_EQ(p.m_nBaseShiftY, 12);
    EXPECT_DOUBLE_EQ(p.m_dSlideSpeed, 4.5);
    EXPECT_DOUBLE_EQ(p.m_dSlideAccel, 1.15);
    EXPECT_FALSE(p.m_bUseGoogleSearch);
    EXPECT_FALSE(p.m_bShowLkpLink);
    EXPECT_EQ(p.m_nColorizeSaturation, 40);
    EXPECT_TRUE(p.m_bColorizeBg);
    EXPECT_TRUE(p.m_bPlaySndMouseover);
    EXPECT_EQ(p.m_strFontName, "Tahoma");
    EXPECT_TRUE(p.m_bBgClipTile);
    EXPECT_EQ(p.m_clrPreloaderOuter, 0x663333u);
    EXPECT_EQ(p.m_levelTop.m_nFixedMenuWidth, 200);
    EXPECT_EQ(p.m_levelSub.m_nSaturationSelected, 45);
    EXPECT_FALSE(p.m_bMusicLoop);
    EXPECT_EQ(p.m_behaviour.m_nAppearOpacityType, 2);
    EXPECT_TRUE(p.m_behaviour.m_bWaveY);
    EXPECT_EQ(p.m_strLev0TopPath, "menu_data/s_lev0_top.png");
    EXPECT_EQ(p.m_strLev0BottomPath, "menu_data/s_lev0_bottom.png");
    EXPECT_EQ(p.m_strLev0LeftPath, "");
    ASSERT_NE(p.m_pRootItem, nullptr);
    EXPECT_EQ(p.m_pRootItem->GetChildCount(), 4);
    EXPECT_EQ(p.m_pRootItem->m_pFirstChild->m_pNext->m_pFirstChild->m_pFirstChild->m_pNext->GetItemText(),
              "Web \"sites\"");
}

TEST(SlideDownGeneral, ImageEffectElementPassesThroughUntouched) {
    const std::string eff = "<illustration_clip_eff><filter kind=\"glow\"/></illustration_clip_eff>";
    pugi::xml_document doc;
    pugi::xml_node menu = ParseDoc(doc, Menu("", eff + "<bg_music/>"));
    SlideDown p;
    ASSERT_TRUE(p.ReadGeneralSettings(menu));
    ASSERT_TRUE(p.WriteGeneralSettings(menu));
    EXPECT_EQ(XmlNodeText(menu.first_child().next_sibling()), eff);
}

TEST(SlideDownGeneral, MissingSpeedReadsZeroAndMissingSoundFlagKeepsItsValue) {
    pugi::xml_document doc;
    pugi::xml_node menu = ParseDoc(doc, Menu("accel_coef=\"\""));
    SlideDown p;
    p.m_dSlideSpeed = 3;
    p.m_dSlideAccel = 2;
    p.m_bPlaySndMouseover = true;
    ASSERT_TRUE(p.ReadGeneralSettings(menu));
    EXPECT_EQ(p.m_dSlideSpeed, 0.0);
    EXPECT_EQ(p.m_dSlideAccel, 0.0);
    EXPECT_TRUE(p.m_bPlaySndMouseover);
    ASSERT_TRUE(p.WriteGeneralSettings(menu));
    EXPECT_EQ(XmlGetAttribute(menu.child("spec_menu_params"), "base_speed"), "0");
    EXPECT_EQ(XmlGetAttribute(menu.child("spec_menu_params"), "play_snd_mouseover"), "1");
}

TEST(SlideDownGeneral, MusicElementIsCreatedAtTheEndWhenMissing) {
    pugi::xml_document doc;
    pugi::xml_node menu = ParseDoc(doc, Menu("", "<level numb=\"0\"/>"));
    SlideDown p;
    p.m_strMusicPath = "menu_data/song.mp3";
    p.m_nMusicButtonY = 7;
    ASSERT_TRUE(p.WriteGeneralSettings(menu));
    EXPECT_EQ(XmlNodeText(menu.last_child()),
              "<bg_music need_to_loop=\"0\" path_music=\"menu_data/song.mp3\" path_image_on=\"\" path_image_off=\"\" "
              "pos_x=\"0\" pos_y=\"7\"/>");
    EXPECT_EQ(p.m_strMenuDataXml, XmlNodeText(menu));
}

TEST(SlideDownBehaviour, StopsAtTheFirstMissingEffectElement) {
    pugi::xml_document doc;
    pugi::xml_node menu = ParseDoc(doc, Menu("flex_coef=\"0.7\"",
        "<app_disapp_eff><eff_pos base_speed=\"9\" time_to_appear=\"\"/>"
        "<eff_opacity time_to_appear=\"0.25\"/><eff_rotation max_rot_amplitude=\"30\"/></app_disapp_eff>"));
    SlideDown p;
    p.m_behaviour.m_scale.dTimeToAppear = 0.8;
    p.m_behaviour.m_dMaxRotAmplitude = 12;
    EXPECT_FALSE(p.ReadBehaviourSettings(menu));
    EXPECT_DOUBLE_EQ(p.m_behaviour.m_dFlexCoef, 0.7);
    EXPECT_DOUBLE_EQ(p.m_behaviour.m_dBaseSpeed, 9);
    EXPECT_DOUBLE_EQ(p.m_behaviour.m_pos.dTimeToAppear, 1.0);  // empty: the default stays
    EXPECT_DOUBLE_EQ(p.m_behaviour.m_opacity.dTimeToAppear, 0.25);
    EXPECT_DOUBLE_EQ(p.m_behaviour.m_scale.dTimeToAppear, 0.8);
    EXPECT_DOUBLE_EQ(p.m_behaviour.m_dMaxRotAmplitude, 12);

    p.m_behaviour.m_dMaxRotAmplitude = 45;
    EXPECT_FALSE(p.WriteBehaviourSettings(menu));
    EXPECT_FALSE(menu.child("app_disapp_eff").child("eff_scale"));  // never created
    EXPECT_EQ(XmlGetAttribute(menu.child("app_disapp_eff").child("eff_rotation"), "max_rot_amplitude"), "30");
    EXPECT_EQ(XmlGetAttribute(menu.child("app_disapp_eff").child("eff_opacity"), "time_to_appear"), "0.25");
}

}  // namespace
