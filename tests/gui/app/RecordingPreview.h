#pragma once
// Stands in for the web preview in widget tests: counts the loads.
#include "PreviewHost.h"

class CRecordingPreview : public CPreviewHost {
public:
    int loads = 0;
    QSize lastSize;
    bool LoadPreview(int width, int height) override {
        ++loads;
        lastSize = QSize(width, height);
        return true;
    }
};
