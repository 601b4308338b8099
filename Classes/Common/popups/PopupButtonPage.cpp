/*
 * Makes the page in a counted reference; attachTouch is called separately.
 */
#include "Common/popups/PopupButtonPage.h"

eng::RefPtr<PopupButtonPage> PopupButtonPage::create() {
    return eng::makeRef<PopupButtonPage>();
}
