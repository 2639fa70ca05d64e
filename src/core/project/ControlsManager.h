#pragma once
// Holds the one current menu. The main window derives from this and implements
// the callbacks through which panels, lists and the preview reach it.
#include <memory>
#include <vector>

class CMenuProperties;
class CFlashMenuItem;

class CControlsManager {
public:
    CControlsManager();
    virtual ~CControlsManager();
    CControlsManager(const CControlsManager&) = delete;
    CControlsManager& operator=(const CControlsManager&) = delete;

    // The effect presets of the additional images.
    virtual const std::vector<CMenuProperties*>& GetPresetPropertiesList() const = 0;
    // Deletes the current menu, if any, and takes ownership of the new one (may be null).
    virtual void SetMenuProperties(CMenuProperties* props);
    // Refills the behaviour preset list for the menu type of `props`.
    virtual bool FillPresetList(CMenuProperties* props) = 0;
    virtual void OnMenuItemSelected(CFlashMenuItem* item) = 0;
    virtual void RequestPreviewUpdate(bool bDeferred) = 0;

    CMenuProperties* GetMenuProperties() const { return m_pMenuProperties.get(); }

private:
    std::unique_ptr<CMenuProperties> m_pMenuProperties;
};
