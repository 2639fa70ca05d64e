/*
 * Sets up the slide-down menu type: the constructor stamps its type code, copies are made member
 * by member, and one setting table lists the general rows before the media rows.
 */
#include "menutypes/MenuProp_slide_down_pro_v_2_0.h"

#include "xml/XmlHelpers.h"

CMenuProp_slide_down_pro_v_2_0::CMenuProp_slide_down_pro_v_2_0() { m_nMenuType = kMenuTypeSlideDown; }

CMenuProp_slide_down_pro_v_2_0::CMenuProp_slide_down_pro_v_2_0(const CMenuProp_slide_down_pro_v_2_0& other) = default;

// Both documents: spec_menu_params under `menu`, media_to_load under open_menu_data.
LK_SETTING_TABLE(CMenuProp_slide_down_pro_v_2_0, Rows)
#include "menutypes/tables/SlideDownGeneral.def"
#include "menutypes/tables/SlideDownMedia.def"
LK_SETTING_TABLE_END
