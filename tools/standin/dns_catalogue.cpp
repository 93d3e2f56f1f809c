/*
 * Holds the fixed catalogue as function-local static lists. Each list is built once on its first
 * call and lives for the rest of the program, so the references and pointers handed out stay
 * valid. Categories own their services, while nodes and filters are flat lists of their own. The
 * lookups scan these lists linearly in order. nameIsUnder decides whether a queried name falls
 * under a catalogue domain.
 */
#include "tools/standin/dns_catalogue.h"

#include <algorithm>

namespace pelmora::standin::DnsCatalogue {

namespace {

// Converts the literals through QLatin1String, so they must be plain ASCII; order is kept.
QStringList names(std::initializer_list<const char*> list) {
    QStringList result;
    for (const char* name : list)
        result.append(QLatin1String(name));
    return result;
}

} // namespace

// Service ids run 101 to 111 through the categories in order, with no gaps or repeats. So
// serviceIds() returns that sequence and service() finds each id exactly once.
const QList<CatalogueCategory>& categories() {
    static const QList<CatalogueCategory> list{
        {QStringLiteral("ویدیو"),
         QStringLiteral("video"),
         QStringLiteral("play"),
         {
             {101, QStringLiteral("YouTube"), QStringLiteral("youtube"),
              QStringLiteral("ویدیو و پخش زنده"), false,
              names({"youtube.com", "googlevideo.com", "ytimg.com", "youtu.be"})},
             {102, QStringLiteral("Netflix"), QStringLiteral("netflix"),
              QStringLiteral("فیلم و سریال"), true,
              names({"netflix.com", "nflxvideo.net", "nflximg.net", "nflxext.com"})},
             {103, QStringLiteral("Spotify"), QStringLiteral("spotify"),
              QStringLiteral("موسیقی و پادکست"), false,
              names({"spotify.com", "scdn.co", "spotifycdn.com"})},
             {104, QStringLiteral("تلویزیون آنلاین"), QStringLiteral("tv"),
              QStringLiteral("پخش زندهٔ شبکه‌های تلویزیونی"), false,
              names({"tv.pelmora.test"})},
         }},
        {QStringLiteral("شبکه‌های اجتماعی"),
         QStringLiteral("social"),
         QStringLiteral("social"),
         {
             {105, QStringLiteral("Instagram"), QStringLiteral("instagram"),
              QStringLiteral("عکس، ویدیو و استوری"), false,
              names({"instagram.com", "cdninstagram.com"})},
             {106, QStringLiteral("Telegram"), QStringLiteral("telegram"),
              QStringLiteral("پیام‌رسان"), false,
              names({"telegram.org", "t.me", "telegram.me"})},
             {107, QStringLiteral("WhatsApp"), QStringLiteral("whatsapp"),
              QStringLiteral("پیام و تماس"), false, names({"whatsapp.com", "whatsapp.net"})},
         }},
        {QStringLiteral("بازی"),
         QStringLiteral("games"),
         QStringLiteral("gamepad"),
         {
             {108, QStringLiteral("Steam"), QStringLiteral("steam"),
              QStringLiteral("فروشگاه و به‌روزرسانی بازی‌ها"), false,
              names({"steampowered.com", "steamcommunity.com", "steamstatic.com"})},
             {109, QStringLiteral("بازی‌های آنلاین"), QStringLiteral("gamepad"),
              QStringLiteral("سرورهای چندنفره و ورود به بازی‌ها"),
              false, names({"games.pelmora.test"})},
         }},
        {QStringLiteral("ابزار و هوش مصنوعی"),
         QStringLiteral("tools"),
         QStringLiteral("sparkles"),
         {
             {110, QStringLiteral("ChatGPT"), QStringLiteral("openai"),
              QStringLiteral("دستیار هوش مصنوعی"), true,
              names({"openai.com", "chatgpt.com", "oaistatic.com"})},
             {111, QStringLiteral("GitHub"), QStringLiteral("github"),
              QStringLiteral("کد و مخزن‌ها"), false,
              names({"github.com", "githubusercontent.com", "githubassets.com"})},
         }},
    };
    return list;
}

// Node 3 is the only premium node and node 5 the only one with an empty country code.
const QList<CatalogueNode>& nodes() {
    // Countries interleaved, as a service lists its nodes: the picker groups them.
    static const QList<CatalogueNode> list{
        {1, QStringLiteral("فرانکفورت"), QStringLiteral("DE"),
         QStringLiteral("مسیر اصلی اروپا با کمترین افت"), false},
        {2, QStringLiteral("آمستردام"), QStringLiteral("NL"),
         QStringLiteral("پهنای باند زیاد، مناسب ویدیو"), false},
        {3, QStringLiteral("برلین"), QStringLiteral("DE"), QStringLiteral("مسیر پشتیبان آلمان"),
         true},
        {4, QStringLiteral("استانبول"), QStringLiteral("TR"),
         QStringLiteral("نزدیک‌ترین مسیر، کمترین تأخیر"), false},
        {5, QStringLiteral("لبهٔ ابری"), QString(),
         QStringLiteral("هر بار از نزدیک‌ترین لبهٔ شبکهٔ ابری"),
         false},
    };
    return list;
}

// available and domainCount do not depend on the domains list. One available category announces 0
// and blocks nothing, while the one unavailable category still lists a name.
const QList<CatalogueFilter>& filters() {
    static const QList<CatalogueFilter> list{
        {QStringLiteral("malware"), QStringLiteral("بدافزار و فیشینگ"),
         QStringLiteral("سایت‌های آلوده و صفحه‌های جعلی ورود"),
         QStringLiteral("shield"), true, 1200,
         names({"malware.pelmora.test", "phishing.pelmora.test"})},
        {QStringLiteral("adult"), QStringLiteral("محتوای بزرگسالان"),
         QStringLiteral("سایت‌های نامناسب برای کودکان"),
         QStringLiteral("flag"), true, 8600, names({"adult.pelmora.test"})},
        {QStringLiteral("gambling"),
         QStringLiteral("قمار و شرط‌بندی"),
         QStringLiteral("سایت‌های شرط‌بندی و کازینوی آنلاین"),
         QStringLiteral("coins"),
         true,
         0,
         {}},
        {QStringLiteral("ads"), QStringLiteral("تبلیغات و ردیاب‌ها"),
         QStringLiteral("آگهی‌ها و ردیاب‌های درون سایت‌ها"),
         QStringLiteral("global"), false, 0, names({"ads.pelmora.test"})},
    };
    return list;
}

// Walks categories, then services, in catalogue order; the pointer refers into the static list.
const CatalogueService* service(qint64 id) {
    for (const CatalogueCategory& category : categories()) {
        for (const CatalogueService& each : category.services) {
            if (each.id == id)
                return &each;
        }
    }
    return nullptr;
}

// nodes() returns the same static list on each call, so begin() and end() taken from separate
// calls belong to one container.
const CatalogueNode* node(qint64 id) {
    const auto found = std::find_if(nodes().begin(), nodes().end(),
                                    [id](const CatalogueNode& each) { return each.id == id; });
    return found == nodes().end() ? nullptr : &*found;
}

// Takes the first non-premium node in list order, which is node 1 with the list above, so
// reordering the nodes can change the default.
qint64 defaultNodeId() {
    const auto found = std::find_if(nodes().begin(), nodes().end(),
                                    [](const CatalogueNode& each) { return !each.premium; });
    return found->id;
}

QList<qint64> serviceIds() {
    QList<qint64> ids;
    for (const CatalogueCategory& category : categories()) {
        for (const CatalogueService& each : category.services)
            ids.append(each.id);
    }
    return ids;
}

bool nameIsUnder(const QString& name, const QString& domain) {
    return name == domain || (name.size() > domain.size() && name.endsWith(domain) &&
                              name.at(name.size() - domain.size() - 1) == QLatin1Char('.'));
}

} // namespace pelmora::standin::DnsCatalogue
