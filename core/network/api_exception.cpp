#include "core/network/api_exception.h"

#include "core/network/api_http.h"

#include <QJsonObject>
#include <QJsonValue>

namespace pelmora {
namespace {
QString timeoutText() {
    return QStringLiteral("ارتباط با سرور برقرار نشد. اتصال اینترنت خود را بررسی کنید.");
}
QString certificateText() {
    return QStringLiteral("گواهی امنیتی سرور تأیید نشد. ممکن است شبکه‌ای که به آن وصل‌اید "
                          "ارتباط را دستکاری کند.");
}
QString cancelledText() {
    return QStringLiteral("درخواست لغو شد.");
}
QString offlineText() {
    return QStringLiteral("اتصال به اینترنت برقرار نیست.");
}
QString validationText() {
    return QStringLiteral("اطلاعات ارسال‌شده معتبر نیست.");
}
QString unreadableText() {
    return QStringLiteral("پاسخ سرور قابل خواندن نبود.");
}
} // namespace

ApiException::ApiException(QString message_, std::optional<QString> reason_,
                           std::optional<int> statusCode_, bool isNetwork_,
                           std::optional<QVariantMap> details_)
    : message(std::move(message_))
    , reason(std::move(reason_))
    , statusCode(statusCode_)
    , isNetwork(isNetwork_)
    , details(std::move(details_))
    , m_what(toString().toUtf8()) {}

QString ApiException::toString() const {
    const QString status = statusCode ? QString::number(*statusCode) : QStringLiteral("null");
    const QString why = reason ? *reason : QStringLiteral("null");
    return QStringLiteral("ApiException(%1, %2): %3").arg(status, why, message);
}

const char* ApiException::what() const noexcept {
    return m_what.constData();
}

QString ApiException::statusText(std::optional<int> statusCode) {
    if (!statusCode)
        return QStringLiteral("خطای ناشناخته‌ای رخ داد.");
    switch (*statusCode) {
    case 401:
        return QStringLiteral("برای ادامه باید وارد حساب خود شوید.");
    case 403:
        return QStringLiteral("به این بخش دسترسی ندارید.");
    case 404:
        return QStringLiteral("موردی پیدا نشد.");
    case 429:
        return QStringLiteral("تعداد درخواست‌ها زیاد بود. کمی بعد دوباره تلاش "
                              "کنید.");
    default:
        break;
    }
    if (*statusCode < 500)
        return QStringLiteral("درخواست انجام نشد.");
    return QStringLiteral("سرور در حال حاضر پاسخ نمی‌دهد. کمی بعد دوباره تلاش "
                          "کنید.");
}

ApiException ApiException::fromReply(int statusCode, const QByteArray& body) {
    if (const std::optional<QJsonObject> object = replyObject(body)) {
        const auto found = object->constFind(QLatin1String("detail"));
        if (found != object->constEnd()) {
            const QJsonValue detail = *found;
            if (detail.isObject()) {
                const QJsonObject detailObject = detail.toObject();
                const QJsonValue text = detailObject.value(QLatin1String("message"));
                QString message = text.isString() ? text.toString() : QString();
                if (message.isEmpty())
                    message = statusText(statusCode);
                const QJsonValue why = detailObject.value(QLatin1String("reason"));
                std::optional<QString> reason;
                if (why.isString())
                    reason = why.toString();
                return ApiException(message, reason, statusCode, false,
                                    detailObject.toVariantMap());
            }
            if (detail.isString() && !detail.toString().isEmpty())
                return ApiException(detail.toString(), std::nullopt, statusCode, false);
            if (detail.isArray())
                return ApiException(validationText(), QStringLiteral("validation_error"),
                                    statusCode, false);
        }
    }
    return ApiException(statusText(statusCode), std::nullopt, statusCode, false);
}

ApiException ApiException::unreadable(int statusCode) {
    return ApiException(unreadableText(), std::nullopt, statusCode, false);
}

ApiException ApiException::from(const HttpFailure& failure) {
    switch (failure.kind) {
    case HttpFailure::Kind::timeout:
        return ApiException(timeoutText(), std::nullopt, std::nullopt, true);
    case HttpFailure::Kind::certificateRefused:
        return ApiException(certificateText(), std::nullopt, std::nullopt, true);
    case HttpFailure::Kind::status:
        return fromReply(failure.statusCode, failure.body);
    case HttpFailure::Kind::cancelled:
        return ApiException(cancelledText(), std::nullopt, std::nullopt, false);
    case HttpFailure::Kind::other:
        break;
    }
    return ApiException(offlineText(), std::nullopt, std::nullopt, true);
}

} // namespace pelmora
