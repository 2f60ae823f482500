#pragma once
// The catalogue-ID lookup by ISBN: the catalogue service's book page for the ISBN is read and the
// ID cut out of the first link to a book-detail page. The service's base address is a deployment
// setting, LV41_CATALOGUE_SERVER ("http://host[:port]"); without it no page is read and every
// lookup gives the empty text. The pause after a page goes through Clock::current().
#include "platform/net.h"

#include <QString>

namespace webholdings {

QString CatalogueServerBase(); // the setting without a trailing "/", or empty
// The time limits of a page request (tests shorten them).
platform::NetTimeouts& CatalogueTimeouts();

// The page address of an ISBN: base + "/webcatplus/details/book/isbn/" + the ISBN without "-" +
// ".html"; empty when there is no base or the ISBN, without hyphens, is not 9 or 12 digits and a
// final digit or "X".
QString CataloguePageAddress(const QString& isbn);

// True and the page text (the body as UTF-8) when a non-empty body came; false and the empty text
// otherwise (no answer, an error status, a timeout).
[[nodiscard]] bool FetchPageText(const QString& address, QString& text);

// The ten-digit catalogue ID of an ISBN, or the empty text. An ID of 5 to 9 digits gets leading
// zeros; an ID that is not all digits, or of another length, gives the empty text. Every page in
// which the detail link was found is followed by a pause of three seconds.
QString LookupCatalogueId(const QString& isbn);

} // namespace webholdings
