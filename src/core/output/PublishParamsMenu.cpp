// Kept apart from the generator so that snippet code links without the menu types.
#include "output/PublishParams.h"

#include "menutypes/MenuProperties.h"

void CPublishParams::SetMenu(const CMenuProperties& menu) {
    m_nMenuType = menu.GetMenuType();
    m_nMovieWidth = menu.m_nMovieWidth;
    m_nMovieHeight = menu.m_nMovieHeight;
}
