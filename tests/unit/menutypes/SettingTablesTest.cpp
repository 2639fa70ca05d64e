// The setting tables of every menu type: each setting a table reads is also
// written and copied, and every attribute of the fixture menus is one that a
// table (or one of the few hand-read keys) reads.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "MenuTypesTestSupport.h"
#include "SettingTableSupport.h"
#include "menu/FlashMenuItemAccordion.h"
#include "menutypes/MenuProp_Accordion_pro_v_2_0.h"
#include "menutypes/MenuProp_MacHorSlider_pro_v_2_0.h"
#include "menutypes/MenuProp_hor_classic_pro_v_2_0.h"
#include "menutypes/MenuProp_slide_down_pro_v_2_0.h"
#include "xml/SettingTable.h"

namespace {

// Writes an owner with every member set, reads it into a fresh one and copies
// that one: all three must hold the same values. `Made` is the class made for
// rows of a class that cannot be made alone.
template <class Owner, class Made = Owner>
void ExpectRoundTrip(std::span<const SettingRow<Owner>> rows, const std::type_identity_t<std::function<void(Made&)>>& prepare = {}) {
    Made written;
    SetNonDefaults<Owner>(rows, written);
    if (prepare) prepare(written);
    pugi::xml_document doc;
    pugi::xml_node base = doc.append_child("menu");
    MakeElements(rows, base);
    ASSERT_TRUE(WriteSettings<Owner>(rows, base, written));
    Made read;
    ASSERT_TRUE(ReadSettings<Owner>(rows, base, read));
    EXPECT_EQ(Differences<Owner>(rows, written, read), "") << "not read back as written:\n" << XmlNodeText(base);
    Made copied(read);
    EXPECT_EQ(Differences<Owner>(rows, read, copied), "") << "not copied";
}

TEST(SettingTables, EverySettingReadIsWrittenAndCopied) {
    using HorClassic = CMenuProp_hor_classic_pro_v_2_0;
    using SlideDown = CMenuProp_slide_down_pro_v_2_0;
    using Mac = CMenuProp_MacHorSlider_pro_v_2_0;
    using Accordion = CMenuProp_Accordion_pro_v_2_0;
    // The tint is written only while it is switched on.
    auto tintOn = [](auto& menu) { menu.m_bColorize = true; };
    {
        SCOPED_TRACE("horizontal classic");
        ExpectRoundTrip<HorClassic>(HorClassic::Rows(), tintOn);
    }
    {
        SCOPED_TRACE("slide down");
        ExpectRoundTrip<SlideDown>(SlideDown::Rows(), tintOn);
    }
    {
        SCOPED_TRACE("shared by both");
        ExpectRoundTrip<CMenuPropertiesHorAndSlide, HorClassic>(CMenuPropertiesHorAndSlide::MusicRows());
        ExpectRoundTrip<HorSlideLevel>(HorSlideLevel::Rows());
        ExpectRoundTrip<HorSlideBehaviour>(HorSlideBehaviour::Rows());
    }
    {
        SCOPED_TRACE("Mac slider");
        ExpectRoundTrip<Mac>(Mac::GeneralRows());
        ExpectRoundTrip<Mac>(Mac::MusicRows());
        ExpectRoundTrip<Mac>(Mac::MediaRows());
        ExpectRoundTrip<Mac>(Mac::BehaviourRows());
        ExpectRoundTrip<MacLevel>(MacLevel::Rows());
    }
    {
        SCOPED_TRACE("accordion");
        ExpectRoundTrip<Accordion>(Accordion::GeneralRows());
        ExpectRoundTrip<CFlashMenuItemAccordion>(CFlashMenuItemAccordion::Rows());
    }
}

// The behaviour transfer between two menus of one type takes every behaviour row.
TEST(SettingTables, BehaviourTransferTakesEveryBehaviourRow) {
    CMenuProp_MacHorSlider_pro_v_2_0 from, to;
    SetNonDefaults(CMenuProp_MacHorSlider_pro_v_2_0::BehaviourRows(), from);
    to.CopyBehaviourFrom(from);
    EXPECT_EQ(Differences(CMenuProp_MacHorSlider_pro_v_2_0::BehaviourRows(), from, to), "");

    CMenuProp_hor_classic_pro_v_2_0 hor;
    CMenuProp_slide_down_pro_v_2_0 slide;
    SetNonDefaults(HorSlideBehaviour::Rows(), hor.m_behaviour);
    slide.CopyBehaviourFrom(hor);
    EXPECT_EQ(Differences(HorSlideBehaviour::Rows(), hor.m_behaviour, slide.m_behaviour), "");
}

// ---- every attribute of the fixture menus is read by a table ------------------

using KeySet = std::set<std::string>;

// "path@attribute" for the rows of a table whose base node is at `basePath`.
template <class Owner>
void AddTableKeys(std::span<const SettingRow<Owner>> rows, const std::string& basePath, KeySet& keys) {
    std::string element = basePath;
    for (const SettingRow<Owner>& r : rows) {
        if (r.kind == SettingKind::Element) {
            element = basePath.empty() ? r.name : basePath + "/" + r.name;
        } else if (!(r.flags & kWriteOnly)) {
            keys.insert(r.kind == SettingKind::Text ? element + "/" + r.name + "#text" : element + "@" + r.name);
        }
    }
}

// Every attribute (and element text) in the document below `node`, skipping
// the subtrees named in `skipped`.
void AddDocumentKeys(pugi::xml_node node, const std::string& path, const KeySet& skipped, KeySet& keys) {
    for (pugi::xml_attribute a : node.attributes()) keys.insert(path + "@" + a.name());
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            const std::string text = child.value();
            if (text.find_first_not_of(" \t\r\n") != std::string::npos) keys.insert(path + "#text");
            continue;
        }
        if (child.type() != pugi::node_element) continue;
        const std::string childPath = path.empty() ? child.name() : path + "/" + child.name();
        if (!skipped.count(childPath)) AddDocumentKeys(child, childPath, skipped, keys);
    }
}

// The tables of a horizontal classic or slide-down menu: its own (both
// documents) and those the two types share.
template <class Menu>
void HorSlideKeys(KeySet& menu, KeySet& open) {
    AddTableKeys(Menu::Rows(), "", menu);
    AddTableKeys(Menu::Rows(), "", open);
    AddTableKeys(HorSlideBehaviour::Rows(), "", menu);
    AddTableKeys(HorSlideLevel::Rows(), "level", menu);
    AddTableKeys(CMenuPropertiesHorAndSlide::MusicRows(), "", menu);
}

TEST(SettingTables, EveryFixtureAttributeIsRead) {
    using HorClassic = CMenuProp_hor_classic_pro_v_2_0;
    using SlideDown = CMenuProp_slide_down_pro_v_2_0;
    using Mac = CMenuProp_MacHorSlider_pro_v_2_0;
    using Accordion = CMenuProp_Accordion_pro_v_2_0;
    // Read by hand: the type and version checks, the level numbers, and the
    // parts passed on verbatim or read by the item code.
    const KeySet handRead = {"@type", "@program_version", "level@numb"};
    const KeySet skipped = {"menu_structure", "illustration_clip_eff", "active_not_active_effects"};
    struct Case {
        const char* type;
        std::function<void(KeySet& menu, KeySet& open)> tables;
    } cases[] = {
        {"HorClassic", HorSlideKeys<HorClassic>},
        {"SlideDown", HorSlideKeys<SlideDown>},
        {"MacHorSlider",
         [](KeySet& menu, KeySet& open) {
             AddTableKeys(Mac::GeneralRows(), "", menu);
             AddTableKeys(MacLevel::Rows(), "level", menu);
             AddTableKeys(Mac::MusicRows(), "", menu);
             AddTableKeys(Mac::BehaviourRows(), "", menu);
             AddTableKeys(Mac::MediaRows(), "", open);
             // Copies for the movie, written only (the `slider` element holds the values).
             menu.insert("spec_menu_params@slider_y");
             menu.insert("spec_menu_params@slider_arrow_shift");
         }},
        {"Accordion", [](KeySet& menu, KeySet&) { AddTableKeys(Accordion::GeneralRows(), "", menu); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        KeySet menuRead = handRead, openRead = handRead;
        c.tables(menuRead, openRead);
        for (auto [file, read] : {std::pair{"menu_data.source.xml", &menuRead}, {"open_menu_data.xml", &openRead}}) {
            pugi::xml_document doc;
            KeySet present;
            AddDocumentKeys(ParseDoc(doc, ReadFixtureText(c.type, file)), "", skipped, present);
            ASSERT_FALSE(present.empty()) << file;
            for (const std::string& key : present) EXPECT_TRUE(read->count(key)) << file << ": " << key << " is read by no table";
        }
    }
}

}  // namespace
