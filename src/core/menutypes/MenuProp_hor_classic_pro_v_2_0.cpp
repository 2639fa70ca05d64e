#include "menutypes/MenuProp_hor_classic_pro_v_2_0.h"

#include "xml/XmlError.h"
#include "xml/XmlHelpers.h"

CMenuProp_hor_classic_pro_v_2_0::CMenuProp_hor_classic_pro_v_2_0() { m_nMenuType = kMenuTypeHorClassic; }

CMenuProp_hor_classic_pro_v_2_0::CMenuProp_hor_classic_pro_v_2_0(const CMenuProp_hor_classic_pro_v_2_0& other) = default;

// Both documents: spec_menu_params under `menu`, media_to_load under open_menu_data.
LK_SETTING_TABLE(CMenuProp_hor_classic_pro_v_2_0, Rows)
#include "menutypes/tables/HorClassicGeneral.def"
#include "menutypes/tables/HorClassicMedia.def"
LK_SETTING_TABLE_END

void CMenuProp_hor_classic_pro_v_2_0::ReadExtras(pugi::xml_node menu) {
    if (pugi::xml_node eff = XmlFindChild(menu, "illustration_clip_eff")) m_strIllustrationClipEffXml = XmlNodeText(eff);
}

void CMenuProp_hor_classic_pro_v_2_0::WriteExtras(pugi::xml_node menu) {
    // The image-effect element always moves to the end of `menu`. Every old copy
    // goes, so that a later read cannot pick up a stale one.
    while (pugi::xml_node old = XmlFindChild(menu, "illustration_clip_eff")) menu.remove_child(old);
    if (!m_strIllustrationClipEffXml.empty()) {
        // A text that does not parse is dropped.
        pugi::xml_document effDoc;
        const CResult<pugi::xml_node> eff = XmlParseString(effDoc, m_strIllustrationClipEffXml);
        if (eff && *eff && eff->type() == pugi::node_element) menu.append_copy(*eff);
    }
}
