/*
 * Builds a mail link with a prefilled subject and body, encoding both texts before they enter the
 * query.
 */
#include "Kelvane/Onboarding/FeedbackMail.h"

#include <QString>
#include <QUrlQuery>

namespace kelvane {
namespace {

// QUrlQuery takes its values as partly encoded text: "%41" would reach the mail client as "A".
QString encodedQueryValue(std::string_view text) {
    // The encoded bytes are plain ASCII, so reading them as Latin-1 loses nothing: "a&b" becomes
    // "a%26b", and "%41" becomes "%2541", which decodes back to "%41".
    return QString::fromLatin1(QUrl::toPercentEncoding(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
}

} // namespace

std::optional<QUrl> feedbackMailUrl(std::string_view address, std::string_view subject,
                                    std::string_view body) {
    if (address.empty())
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), encodedQueryValue(subject));
    query.addQueryItem(QStringLiteral("body"), encodedQueryValue(body));
    url.setQuery(query);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

} // namespace kelvane
