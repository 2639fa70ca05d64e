/*
 * Owns the current menu; passing the pointer already held is ignored, since resetting to it would
 * delete it.
 */
#include "project/ControlsManager.h"

#include "menutypes/MenuProperties.h"

CControlsManager::CControlsManager() = default;
CControlsManager::~CControlsManager() = default;

void CControlsManager::SetMenuProperties(CMenuProperties* props) {
    if (props == m_pMenuProperties.get()) return;
    m_pMenuProperties.reset(props);
}
