// Takes the files that the window hands to the desktop, instead of opening them.
#pragma once

#include <QObject>
#include <QUrl>

#include <string>
#include <vector>

namespace sorrel::test {

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    std::vector<std::string> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened.push_back(url.toLocalFile().toStdString()); }
};

} // namespace sorrel::test
