// Addresses with a query. Every value is escaped, so a value from outside can never add keys of its own.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

using UrlQueryField = std::pair<std::string_view, std::string_view>;

// base + "?" + key=value pairs joined by "&", in the order given.
std::string urlWithQuery(std::string_view base, std::initializer_list<UrlQueryField> query);
