// Type names and codes, object creation and copies, behaviour transfer.
#include <gtest/gtest.h>

#include <memory>

#include "MenuTypesTestSupport.h"
#include "ScriptedPrompt.h"
#include "menutypes/MenuProp_Accordion_pro_v_2_0.h"
#include "menutypes/MenuProp_MacHorSlider_pro_v_2_0.h"
#include "menutypes/MenuProp_hor_classic_pro_v_2_0.h"
#include "menutypes/MenuProp_slide_down_pro_v_2_0.h"
#include "menutypes/MenuPropertiesFactory.h"
#include "menutypes/MenuTypeLabel.h"
#include "menutypes/MenuFolder.h"
#include "xml/XMLManager.h"

namespace {

// Each case checks the name-to-code lookup, creation by name, the code-to-name round trip, the
// label, the two fixed file names and that a copy keeps the derived type. Names that differ from a
// valid one only in letter case or by a trailing space get code 0 and no object, which shows that
// names are matched exactly.
TEST(MenuPropertiesFactory, TypeNamesCodesAndLabels) {
    struct Case {
        std::string name;
        int code;
        const char* label;
    } cases[] = {
        {"horizontal classic pro v 2.0", 1, "HH"},
        {"slide down pro v 2.0", 2, "Slide"},
        {"Mac Horizontal Slider Pro v 2.0", 3, "Mac Slider"},
        {"Accordion Pro v 2.0", 4, "Accordion"},
        {"Horizontal classic pro v 2.0", 0, nullptr},
        {"accordion pro v 2.0", 0, nullptr},
        {"slide down pro v 2.0 ", 0, nullptr},
        {"", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CMenuPropertiesFactory::GetTypeCode(c.name), c.code);
        std::unique_ptr<CMenuProperties> p(CMenuPropertiesFactory::CreateByName(c.name));
        if (!c.label) {
            EXPECT_EQ(p, nullptr);
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetMenuType(), c.code);
        // The round trip can only hold for exact names, because a case-different spelling gets no
        // code at all.
        EXPECT_EQ(CMenuPropertiesFactory::GetTypeName(c.code), c.name);
        EXPECT_EQ(GetMenuTypeLabel(*p), c.label);
        EXPECT_EQ(p->GetMovieFileName(), "menu.swf");
        EXPECT_EQ(p->GetDataFileName(), "menu_data.xml");
        std::unique_ptr<CMenuProperties> copy(CMenuPropertiesFactory::CreateCopy(*p));
        ASSERT_NE(copy, nullptr);
        // typeid of a dereferenced polymorphic object gives its dynamic type, so CreateCopy must
        // build the same derived class rather than a base object.
        EXPECT_EQ(typeid(*copy), typeid(*p));
    }
    // Codes 0 and 5 sit just outside the valid range 1..4, and both give a null result.
    EXPECT_EQ(CMenuPropertiesFactory::Create(0), nullptr);
    EXPECT_EQ(CMenuPropertiesFactory::Create(5), nullptr);
}

// Only the exact string is accepted; a different number, a capital letter, a trailing space, a
// bare number and the empty string are all rejected.
TEST(MenuPropertiesFactory, OnlyTheOneProgramVersion) {
    EXPECT_TRUE(IsSupportedProgramVersion("pro v 2.0"));
    for (const char* v : {"pro v 2.1", "Pro v 2.0", "pro v 2.0 ", "2.0", ""}) EXPECT_FALSE(IsSupportedProgramVersion(v)) << v;
}

// For two fixture types, the copy must reproduce the item tree, the modified flag, both stored XML
// strings and the written output. Editing and destroying the copy must then leave the source tree
// as it was, which shows the copy owns its own items.
TEST(MenuPropertiesCopy, CopyIsIndependentAndComplete) {
    for (const char* type : {"HorClassic", "SlideDown"}) {
        SCOPED_TRACE(type);
        TempDir dir;
        CScriptedPrompt prompt;
        CXMLManager manager;
        auto source = LoadMenuOrNull(manager, CopyMenuFixture(dir, type), false);
        ASSERT_NE(source, nullptr);
        // Setting the flag before copying lets the check at 76 show that the flag is carried over
        // rather than reset.
        source->SetGeneralModified(true);
        const std::string tree = DumpTree(source->m_pRootItem.get());

        std::unique_ptr<CMenuProperties> copy(CMenuPropertiesFactory::CreateCopy(*source));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(DumpTree(copy->m_pRootItem.get()), tree);
        EXPECT_TRUE(copy->m_bGeneralModified);
        EXPECT_EQ(copy->m_strMenuDataXml, source->m_strMenuDataXml);
        EXPECT_EQ(copy->m_strOpenMenuDataXml, source->m_strOpenMenuDataXml);

        // Written into the same template, the copy gives the source's documents.
        pugi::xml_node menu = manager.m_pMenuRoot, open = manager.m_pOpenRoot;
        // The copy writes first and the source then writes into the same nodes, so equal text
        // means both produce the same output.
        copy->WriteGeneralSettings(menu);
        copy->WriteBehaviourSettings(menu);
        copy->WriteMenuStructure(open);
        const std::string fromCopy = XmlNodeText(menu) + XmlNodeText(open);
        source->WriteGeneralSettings(menu);
        source->WriteBehaviourSettings(menu);
        source->WriteMenuStructure(open);
        EXPECT_EQ(fromCopy, XmlNodeText(menu) + XmlNodeText(open));

        // Changing and deleting items of the copy leaves the source alone.
        auto& first = dynamic_cast<CFlashMenuItemType0&>(*copy->m_pRootItem->m_pFirstChild);
        first.m_strText = "changed";
        copy->m_pRootItem->RemoveChild(copy->m_pRootItem->m_pLastChild);
        // The copy is destroyed before the source is dumped, so the source must stay readable and
        // unchanged after the copy's items are freed.
        copy.reset();
        EXPECT_EQ(DumpTree(source->m_pRootItem.get()), tree);
    }
}

// Hor classic takes behaviour and the physics flag from slide down only; the Mac slider and the
// accordion leave the target untouched, and level and font settings are never part of the
// transfer.
TEST(MenuPropertiesCopy, BehaviourComesOnlyFromTheTwoRelatedTypes) {
    CMenuProp_hor_classic_pro_v_2_0 target;
    target.m_levelTop.m_nFontSize = 14;
    CMenuProp_slide_down_pro_v_2_0 slide;
    slide.m_behaviour.m_dFlexCoef = 0.4;
    slide.m_behaviour.m_rotation.strMaxTimeToWaitMode = "random";
    slide.m_bPhysicEnabled = true;
    slide.m_levelTop.m_nFontSize = 20;
    slide.m_strFontName = "Tahoma";

    CMenuProp_MacHorSlider_pro_v_2_0 mac;
    CMenuProp_Accordion_pro_v_2_0 accordion;
    target.CopyBehaviourFrom(mac);
    target.CopyBehaviourFrom(accordion);
    // After the two unrelated sources, the behaviour still equals a HorSlideBehaviour() built from
    // scratch, and physics stays off.
    EXPECT_EQ(target.m_behaviour, HorSlideBehaviour());
    EXPECT_FALSE(target.m_bPhysicEnabled);

    target.CopyBehaviourFrom(slide);
    EXPECT_EQ(target.m_behaviour, slide.m_behaviour);
    EXPECT_TRUE(target.m_bPhysicEnabled);
    // The level font size 14 and the empty font name remain, although the source holds 20 and
    // "Tahoma".
    EXPECT_EQ(target.m_levelTop.m_nFontSize, 14);
    EXPECT_EQ(target.m_strFontName, "");
}

// With no item tree to copy, the root stays null instead of becoming an empty root item.
TEST(MenuPropertiesCopy, NullTreeStaysNull) {
    CMenuProp_slide_down_pro_v_2_0 empty;
    std::unique_ptr<CMenuProperties> copy(CMenuPropertiesFactory::CreateCopy(empty));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_pRootItem, nullptr);
}

}  // namespace
