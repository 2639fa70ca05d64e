#pragma once
// What the user journeys need besides the input helpers: looking at a
// published page in Chromium.
#include "GuiInput.h"

#include <QProcess>

namespace gui {

// Node looks at the published page in Chromium; "" when the page shows the
// item `text` linking to `url`, else what went wrong.
inline QString CheckPublishedPage(const QString& folder, const QString& page, const QString& text, const QString& url) {
    QProcess node;
    node.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LK_STAGE_DIR", LK_STAGE_DIR);
    env.insert("NODE_PATH", QStringLiteral(LK_SOURCE_DIR) + "/node_modules");
    node.setProcessEnvironment(env);
    node.start(LK_NODE, {QStringLiteral(LK_SOURCE_DIR) + "/tests/gui/app/published_page.mjs", folder, page, text, url});
    if (!node.waitForStarted(30000)) return "node did not start";
    node.waitForFinished(180000);
    const QString out = QString::fromUtf8(node.readAll());
    return node.exitStatus() == QProcess::NormalExit && node.exitCode() == 0 ? QString() : out;
}

}  // namespace gui
