#pragma once
// One snippet request: what GenerateCode needs to fill a HEAD or BODY template.
#include <string>

class CMenuProperties;

// Positioning methods of the publish page.
enum PublishPositioning { kPositionSimple = 0, kPositionLayered = 1, kPositionFlying = 4 };

struct CPublishParams {
    int m_nPositioning = kPositionSimple;   // 0, 1 or 4
    std::string m_strScratchFolder;          // carried along; the generator does not use it
    std::string m_strPageTitle = "Untitled";
    std::string m_strPageCode = "0";
    int m_nTop = 0;
    int m_nLeft = 0;
    int m_nZIndex = 0;
    // What the snippets need of the menu: its type code and movie size.
    int m_nMenuType = 0;
    int m_nMovieWidth = 0;
    int m_nMovieHeight = 0;
    bool m_bHead = true;                     // HEAD snippet (true) or BODY snippet (false)

    // Takes the type code and movie size of `menu`.
    void SetMenu(const CMenuProperties& menu);
};

// One snippet: the template of the request's method and part, filled in.
// "" for a positioning method without templates.
std::string GenerateCode(const CPublishParams& params);

// The comment line put in front of every BODY snippet (ends with CR LF).
std::string PublishCommentLine();
