#include "util/Translate.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include <algorithm>
#include <climits>
#include <memory>
#include <mutex>
#include <vector>

namespace sorrel {

namespace {

// The companion runs without an application object (which would also switch the C library's
// formats to the locale), so the translators are held here and consulted directly.
std::vector<std::unique_ptr<QTranslator>>& translators()
{
    static std::vector<std::unique_ptr<QTranslator>> loaded;
    return loaded;
}

void load(const QLocale& locale, const QString& name, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, name, QStringLiteral("_"), folder))
        return;
    // An English locale finds the English translation again.
    for (const auto& loaded : translators()) {
        if (loaded->filePath() == translator->filePath())
            return;
    }
    if (QCoreApplication::instance())
        QCoreApplication::installTranslator(translator.get());
    translators().push_back(std::move(translator));
}

} // namespace

void installTranslations()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The source texts are English but for their plural forms ("%n tracks"), which the
        // English translation gives; the locale's own, installed last, is asked first.
        const QString embedded = QStringLiteral(":/i18n");
        load(QLocale(QLocale::English), QStringLiteral("sorrel"), embedded);
        load(QLocale(), QStringLiteral("sorrel"), embedded);
        load(QLocale(), QStringLiteral("qtbase"),
             QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    });
}

std::string translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n)
{
    installTranslations();
    if (QCoreApplication::instance())
        return QCoreApplication::translate(context, sourceText, disambiguation, n).toStdString();
    for (auto it = translators().rbegin(); it != translators().rend(); ++it) {
        const auto& translator = *it;
        QString text = translator->translate(context, sourceText, disambiguation, n);
        if (text.isNull())
            continue;
        // As QCoreApplication::translate does it.
        if (n >= 0) {
            text.replace(QStringLiteral("%Ln"), QLocale().toString(n));
            text.replace(QStringLiteral("%n"), QString::number(n));
        }
        return text.toStdString();
    }
    return QCoreApplication::translate(context, sourceText, disambiguation, n).toStdString();
}

int pluralCount(uint64_t n)
{
    return static_cast<int>(std::min<uint64_t>(n, INT_MAX));
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string text;
    text.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const size_t index = static_cast<size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            text += *(values.begin() + index);
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

} // namespace sorrel
