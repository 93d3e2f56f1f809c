#include "tools/standin/api_common.h"

#include "tools/standin/fault_plan.h"
#include "tools/standin/request_journal.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QUrlQuery>
#include <limits>

namespace pelmora::standin {

namespace {

// The refusal given inside `answer` when an Account route's bearer token matches no account at
// answer time, so it comes after the faults.
const ApiRefusal kTokenInvalid{401, QStringLiteral("token_invalid"),
                               QStringLiteral("اعتبار ورود شما پذیرفته نشد. دوباره وارد شوید.")};
// Highest `limit` a paged route accepts; checkFields refuses larger values 422.
constexpr int kMaxPageSize = 100;
// The `detail.message` sent, with reason multipart_required, when readForm cannot parse a form
// route's body.
const QString kFormRequired = QStringLiteral(
    "درخواست در قالب درستی فرستاده نشد. برنامه را به‌روزرسانی کنید.");

/// What is wrong with the four client headers, or an empty text.
QString clientHeaderProblem(const HttpRequest& request) {
    // Collects each failing header as its name and quoted value as received, so the
    // unexpected-request record shows what came. A request with x-platform "linux" and no
    // x-channel gives: client headers wrong or missing: x-platform "linux", x-channel "".
    QStringList problems;
    auto check = [&](const QByteArray& name, bool good) {
        if (!good)
            problems.append(
                QStringLiteral("%1 \"%2\"")
                    .arg(QString::fromLatin1(name), QString::fromLatin1(request.header(name))));
    };
    // Header values are compared as exact bytes, so "Bearer" or "Windows" fail these checks.
    check("x-auth-mode", request.header("x-auth-mode") == "bearer");
    check("x-platform", request.header("x-platform") == "windows");
    // Any version text passes; only an absent or whitespace-only value fails.
    check("x-app-version", !request.header("x-app-version").trimmed().isEmpty());
    const QByteArray channel = request.header("x-channel");
    check("x-channel", channel == "direct" || channel == "myket");
    return problems.isEmpty() ? QString()
                              : QStringLiteral("client headers wrong or missing: %1")
                                    .arg(problems.join(QStringLiteral(", ")));
}

// Parses the raw target after its first '?'. Values always stay texts, and a repeated key collects
// its values in order. "?a=1&a=2&a=3" gives {"a":["1","2","3"]}. A target without '?' gives an
// empty object.
QJsonObject queryObject(const QByteArray& target) {
    QJsonObject object;
    const qsizetype mark = target.indexOf('?');
    if (mark < 0)
        return object;
    const QUrlQuery query(QString::fromLatin1(target.mid(mark + 1)));
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        const QJsonValue existing = object.value(key);
        if (existing.isUndefined()) {
            object.insert(key, value);
        } else {
            // On the first repeat the single text becomes a one-item array before the new value is
            // appended.
            QJsonArray list = existing.isArray() ? existing.toArray() : QJsonArray{existing};
            list.append(value);
            object.insert(key, list);
        }
    }
    return object;
}

// The scheme is compared case-insensitively, so "bearer abc" and "BEARER  abc " both give "abc". A
// value with no space, or with another scheme, gives an empty token.
QString bearerToken(const QByteArray& authorization) {
    const QByteArray value = authorization.trimmed();
    const qsizetype space = value.indexOf(' ');
    if (space < 0 || value.left(space).toLower() != "bearer")
        return {};
    return QString::fromLatin1(value.mid(space + 1).trimmed());
}

} // namespace

// QJsonValue::toString yields an empty text for numbers, booleans or a missing key, so callers
// cannot tell those cases apart from an empty text.
QString ApiCall::text(const QString& key) const {
    return body.value(key).toString().trimmed();
}

// `held` is set only for routes that act at once. Storing the response instead of writing it lets
// the fault plan delay or drop the write after the state has already changed.
void ApiCall::send(const HttpResponse& response) const {
    if (held)
        *held = response;
    else
        exchange->respond(response);
}

void ApiCall::reply(int status, const QJsonObject& object) const {
    send(HttpResponse::json(status, QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

void ApiCall::noContent() const {
    send({204, {}, {}, {}});
}

void ApiCall::fail(const ApiRefusal& refusal) const {
    fail(refusal, {});
}

// `extra` is copied first and `message` and `reason` are inserted after it, so keys of those names
// in `extra` are overwritten.
void ApiCall::fail(const ApiRefusal& refusal, const QJsonObject& extra) const {
    QJsonObject detail = extra;
    detail.insert(QStringLiteral("message"), refusal.message);
    detail.insert(QStringLiteral("reason"), refusal.reason);
    reply(refusal.status, {{QStringLiteral("detail"), detail}});
}

// The journal entry is written before the reply, so it is recorded even if the reply write goes
// wrong.
void ApiCall::refuse(int status, const QJsonValue& detail, const QString& why) const {
    api->m_journal->recordUnexpected(exchange->request(), status, why);
    reply(status, {{QStringLiteral("detail"), detail}});
}

// Takes at most `limit` items starting at `offset`, while `total` stays the full count. With 250
// items, offset 200 and limit 100 it sends 50 items and total 250. The sum is formed in qsizetype,
// so an offset near the int maximum plus the limit cannot overflow.
QJsonObject ApiCall::page(const QJsonArray& items, const QString& key) const {
    QJsonArray slice;
    for (qsizetype i = offset; i < items.size() && i < qsizetype(offset) + limit; ++i)
        slice.append(items.at(i));
    return {{QStringLiteral("total"), qint64(items.size())}, {key, slice}};
}

// Each route is an exact match, and the lambda copies the route, so `table` may be a temporary.
void ApiContext::add(RouteTable& routes, const QList<ApiRoute>& table) {
    for (const ApiRoute& route : table)
        routes.add(route.method, route.path, RouteTable::Match::Exact,
                   [this, route](HttpExchange* exchange) { arrive(route, exchange); });
}

void ApiContext::arrive(const ApiRoute& route, HttpExchange* exchange) {
    const HttpRequest& request = exchange->request();
    ApiCall call;
    call.api = this;
    call.exchange = exchange;
    call.bearerToken = bearerToken(request.header("authorization"));
    // The log entry is written before any check, so refused requests are logged too. `account`
    // starts empty and is filled in below only for a valid token.
    m_log.append(QJsonObject{
        {QStringLiteral("seq"), ++m_sequence},
        {QStringLiteral("method"), QString::fromLatin1(request.method)},
        {QStringLiteral("path"), request.path},
        {QStringLiteral("target"), QString::fromLatin1(request.target)},
        {QStringLiteral("http"), QString::fromLatin1(request.protocol)},
        {QStringLiteral("authorization"), request.hasHeader("authorization")},
        {QStringLiteral("token"), call.bearerToken},
        {QStringLiteral("account"), QString()},
        {QStringLiteral("time"), QDateTime::currentMSecsSinceEpoch()},
    });

    // Header problems are refused before the body is looked at.
    if (const QString problem = clientHeaderProblem(request); !problem.isEmpty())
        return call.refuse(400, QStringLiteral("missing client headers"), problem);
    // A Form route reads a form only for POST, PUT or PATCH. A body on its GET or DELETE falls
    // through to the JSON branch and is refused there.
    const bool takesBody =
        request.method == "POST" || request.method == "PUT" || request.method == "PATCH";
    if (route.bodyType == ApiBody::Form && takesBody) {
        if (!readForm(call))
            return;
    } else if (!request.body.isEmpty()) {
        QJsonParseError parseError{};
        const QJsonDocument document = QJsonDocument::fromJson(request.body, &parseError);
        // A body on a method that takes none is refused whatever it holds. A write's body must
        // parse as an object, so a JSON array is refused too.
        if (!takesBody || parseError.error != QJsonParseError::NoError || !document.isObject())
            return call.refuse(
                400, QStringLiteral("malformed JSON body"),
                takesBody
                    ? QStringLiteral("the body is not one JSON object")
                    : QStringLiteral("a body on %1").arg(QString::fromLatin1(request.method)));
        call.body = document.object();
        call.hasBody = true;
    }
    call.query = queryObject(request.target);
    // The route table calls here only for paths that match `route.path`, and the dereference
    // relies on that.
    call.pathValues = *RouteTable::pathValues(route.path, request.path);
    // Walks the pattern's placeholders to find the index of "{id}". For "/x/{account}/items/{id}"
    // and "/x/a7/items/42", id becomes 42 from pathValues[1]. A non-numeric id becomes 0.
    qsizetype placeholder = 0;
    for (const QString& part : route.path.split(QLatin1Char('/'))) {
        if (!part.startsWith(QLatin1Char('{')))
            continue;
        if (part == QLatin1String("{id}"))
            call.id = call.pathValues.at(placeholder).toLongLong();
        ++placeholder;
    }

    // The request is counted before the field checks and faults, so a refused or faulted request
    // with a valid token still counts.
    if (route.access == ApiAccess::Account) {
        if (Account* account = m_accounts.byAccessToken(call.bearerToken)) {
            ++account->requests;
            // QJsonArray hands out copies, so the last entry is edited and written back.
            QJsonObject entry = m_log.last().toObject();
            entry.insert(QStringLiteral("account"), account->id);
            m_log.replace(m_log.size() - 1, entry);
        }
    }
    if (!checkFields(route, call))
        return;
    // `arrive` may answer the request itself (a refusal), and the exchange is then closed, which
    // ends the call here.
    if (route.arrive)
        route.arrive(call);
    if (!exchange->isOpen())
        return;
    // The account is looked up when the answer runs, so for a delayed answer a token that became
    // invalid during the delay gets 401.
    const auto answer = [this, route](ApiCall& each) {
        if (route.access == ApiAccess::Account) {
            each.account = m_accounts.byAccessToken(each.bearerToken);
            if (!each.account)
                return each.fail(kTokenInvalid);
        }
        route.answer(each);
    };
    // With no rule, or one that only answers (possibly delayed), the answer runs now into `held`.
    // The plan then writes whatever was held; if nothing was held, nothing is written. Any other
    // rule takes the path below, where the fault can take the answer's place and no state changes.
    if (route.actsAtOnce) {
        const std::optional<FaultRule> rule = m_faults->peek(request.method, request.path);
        if (!rule || rule->action == FaultAction::Answer) {
            call.held = std::make_shared<std::optional<HttpResponse>>();
            answer(call);
            m_faults->apply(exchange, [held = call.held](HttpExchange* open) {
                if (*held)
                    open->respond(**held);
            });
            return;
        }
    }
    // The call is copied into a mutable lambda and rebound to the exchange that the plan hands
    // back.
    m_faults->apply(exchange, [answer, call](HttpExchange* open) mutable {
        call.exchange = open;
        answer(call);
    });
}

bool ApiContext::readForm(ApiCall& call) {
    const HttpRequest& request = call.request();
    // An empty body counts as no body: `hasBody` stays false and the route sees an empty object.
    if (request.body.isEmpty())
        return true;
    // When content-type has no boundary, parsing is skipped and the default problem text explains
    // the refusal.
    const QByteArray boundary = formBoundary(request.header("content-type"));
    QString problem = QStringLiteral("the body is not multipart/form-data");
    std::optional<MultipartForm> form;
    if (!boundary.isEmpty())
        form = parseMultipartForm(boundary, request.body, &problem);
    if (!form) {
        call.refuse(400,
                    QJsonObject{{QStringLiteral("message"), kFormRequired},
                                {QStringLiteral("reason"), QStringLiteral("multipart_required")}},
                    QStringLiteral("%1 %2: %3")
                        .arg(QString::fromLatin1(request.method), request.path, problem));
        return false;
    }
    call.body = form->fields;
    call.files = form->files;
    call.hasBody = true;
    return true;
}

// Gathers every error of the body and the query before refusing, so one 422 lists them all.
bool ApiContext::checkFields(const ApiRoute& route, ApiCall& call) {
    QJsonArray errors;
    const auto check = [&errors](const QList<JsonField>& fields, const QJsonObject& object,
                                 const QString& where) {
        for (const JsonField& field : fields) {
            if (const QString problem = field.problem(object); !problem.isEmpty())
                errors.append(field.error(where, problem));
        }
    };
    // The body's fields are checked even without a body, against an empty object, so required
    // fields are reported missing.
    check(route.fields, call.body, QStringLiteral("body"));
    if (route.pageSize > 0) {
        // The query's texts, as numbers where they are whole numbers.
        QJsonObject numbers;
        for (const QString& key : {QStringLiteral("limit"), QStringLiteral("offset")}) {
            bool whole = false;
            // Whole-number texts become numbers so that the integer rule can check their range.
            // Anything else stays as sent and fails as a type error. "limit=abc" and a repeated
            // limit fail this way, "limit=500" fails the 1 to 100 range, and "limit=20" passes.
            const qint64 number = call.query.value(key).toString().toLongLong(&whole);
            if (call.query.contains(key))
                numbers.insert(key, whole ? QJsonValue(number) : call.query.value(key));
        }
        check({JsonField::integer("limit", 1, kMaxPageSize).optional(),
               JsonField::integer("offset", 0, std::numeric_limits<int>::max()).optional()},
              numbers, QStringLiteral("query"));
        // A missing key falls back to the route's `pageSize`, or to 0 for offset.
        call.limit = numbers.value(QStringLiteral("limit")).toInt(route.pageSize);
        call.offset = numbers.value(QStringLiteral("offset")).toInt(0);
    }
    if (errors.isEmpty())
        return true;
    // Each error is summarised for the journal by the second entry of its `loc` and its `type`.
    QStringList fields;
    for (const QJsonValue& error : std::as_const(errors))
        fields.append(QStringLiteral("%1 (%2)").arg(error[QStringLiteral("loc")][1].toString(),
                                                    error[QStringLiteral("type")].toString()));
    call.refuse(422, errors,
                QStringLiteral("%1 %2 with bad fields: %3")
                    .arg(QString::fromLatin1(call.request().method), call.request().path,
                         fields.join(QStringLiteral(", "))));
    return false;
}

// m_sequence is kept, so `seq` keeps rising across resets.
void ApiContext::clear() {
    m_log = {};
    m_accounts.clear();
}

} // namespace pelmora::standin
