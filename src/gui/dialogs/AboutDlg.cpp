/*
 * Builds the about box: an optional banner picture from the program folder, the product name with
 * g_strVersion in large bold type, and a row of Help, Visit and OK buttons. The Help and Visit
 * buttons only call the opener callbacks the caller passed in, so the dialog itself opens nothing.
 */
#include "dialogs/AboutDlg.h"

#include "DialogPolish.h"
#include "QtText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Paths.h"
#include "settings/ProgramSettings.h"

CAboutDlg::CAboutDlg(const std::string& programFolder, HelpOpener openHelp, UrlOpener openUrl, QWidget* parent)
    : QDialog(parent), m_openHelp(std::move(openHelp)), m_openUrl(std::move(openUrl)) {
    setWindowTitle(QText(EText::AboutLarkspire));
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);

    // The banner of the sample pages stands in for a splash picture.
    QPixmap picture(Q(ResolveCaseInsensitive(WithTrailingSlash(programFolder), "Data/Images/banner.jpg")));
    // A missing or unreadable banner file gives a null pixmap, and the dialog is then laid out
    // without a picture.
    if (!picture.isNull()) {
        auto* banner = new QLabel;
        // Scaling to a fixed width keeps the aspect ratio, so the height follows the picture.
        banner->setPixmap(picture.scaledToWidth(420, Qt::SmoothTransformation));
        banner->setAccessibleName(QStringLiteral("Larkspire"));
        layout->addWidget(banner);
    }
    m_labelVersion = new QLabel(Q("Larkspire " + g_strVersion));
    m_labelVersion->setAccessibleName(QText(EText::Version));
    QFont big = m_labelVersion->font();
    // Half again the current size: a 10-point font becomes 15 points.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    m_labelVersion->setFont(big);
    layout->addWidget(m_labelVersion);

    m_btnHelp = new QPushButton(QText(EText::HelpButton));
    m_btnHelp->setAccessibleName(m_btnHelp->text());
    m_btnVisit = new QPushButton(QText(EText::VisitWebsite));
    m_btnVisit->setAccessibleName(m_btnVisit->text());
    m_btnOk = new QPushButton(QStringLiteral("OK"));
    m_btnOk->setAccessibleName(QStringLiteral("OK"));
    // As the default button, OK takes Enter, which accepts the dialog.
    m_btnOk->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnHelp);
    buttons->addWidget(m_btnVisit);
    buttons->addStretch();
    buttons->addWidget(m_btnOk);
    layout->addLayout(buttons);

    connect(m_btnHelp, &QPushButton::clicked, this, [this] {
        // An empty topic asks the opener for the help contents; either callback may be empty, and
        // a click on its button then does nothing.
        if (m_openHelp) m_openHelp("");
    });
    connect(m_btnVisit, &QPushButton::clicked, this, [this] {
        if (m_openUrl) m_openUrl(S(QPhrase(184)));
    });
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    PolishDialog(this);
}
