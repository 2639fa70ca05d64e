/*
 * Maps a menu's type to its short label; a horizontal classic menu is cast to its concrete class
 * to pick one of its style labels.
 */
#include "menutypes/MenuTypeLabel.h"

#include "menutypes/MenuProp_hor_classic_pro_v_2_0.h"

std::string GetMenuTypeLabel(const CMenuProperties& props) {
    switch (props.GetMenuType()) {
    case kMenuTypeHorClassic: {
        auto* hor = dynamic_cast<const CMenuProp_hor_classic_pro_v_2_0*>(&props);
        if (!hor) return "";
        // The combined label wins over the single style flag.
        if (hor->m_bHhAndHvAvailable) return "HH & HV";
        return hor->m_bHorVertStyle ? "HV" : "HH";
    }
    case kMenuTypeSlideDown: return "Slide";
    case kMenuTypeMacHorSlider: return "Mac Slider";
    case kMenuTypeAccordion: return "Accordion";
    default: return "";
    }
}
