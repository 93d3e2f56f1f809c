#pragma once

#include <QtGlobal>

namespace pelmora::standin {

class ApiContext;
class RouteTable;

/// The service's token side and a protected endpoint to call with them.
///
/// API routes:
/// - POST /api/user/auth/refresh {"refresh_token"}: the current refresh token
///   of an account gets 200 {"access_token","refresh_token"}, a new pair that
///   replaces the old one (both old tokens stop being valid); any other
///   token gets 401 {"detail":{"message","reason":"refresh_invalid"}}. A body
///   without a text refresh_token is answered 422 with a list of field
///   errors and recorded as unexpected. No Authorization header is needed.
/// - GET, POST, PUT, PATCH, DELETE /api/user/echo: with "Authorization:
///   Bearer <valid access token>" 200 {"method","query","body","account"}
///   (body null when none was sent); otherwise 401
///   {"detail":{"message","reason":"token_invalid"}}.
///
/// Control routes (test accounts and counters): see README.md.
class AuthApi {
public:
    explicit AuthApi(ApiContext* api)
        : m_api(api) {}

    void addRoutes(RouteTable& routes);
    void addControlRoutes(RouteTable& routes);
    /// Forgets the renewal counter (the accounts go with the ApiContext's).
    void reset() { m_refreshCalls = 0; }

private:
    ApiContext* m_api;
    int m_refreshCalls = 0;
};

} // namespace pelmora::standin
