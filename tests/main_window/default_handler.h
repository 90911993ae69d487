#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Receives what the desktop's default handler would have been asked to open.
class DefaultHandler : public QObject {
    Q_OBJECT
public:
    DefaultHandler() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~DefaultHandler() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toLocalFile(); }
};
