/*
 * Appends the pairs to the base; only values are escaped, so keys must already suit an address.
 */
#include "network/http/UrlQuery.h"

#include "engine/net/HttpTransfer.h"

std::string urlWithQuery(std::string_view base, std::initializer_list<UrlQueryField> query) {
    std::string url(base);
    char separator = '?';
    for (const auto& [key, value] : query) {
        url += separator;
        url += key;
        url += '=';
        url += eng::urlEscape(value);
        separator = '&';
    }
    return url;
}
