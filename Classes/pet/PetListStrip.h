// The pieces of the paged strip of pets that the pet screens share: its pager of pages eight pets wide, the
// two arrows at its ends and the turn of a page by an arrow.
#pragma once

#include <vector>

#include "Common/ButtonSet.h"
#include "Common/lists/XBaseScrollLayer.h"

namespace petlist {

// A pager over the pages, clipped to the strip from x 50, 745 wide, over the 159 points above the bottom edge,
// with the delegate told of its pages, showing `page`, without an indicator and turning after a tenth of the
// screen's width.
eng::RefPtr<XBaseScrollLayerClip> makePager(std::vector<eng::RefPtr<eng::Layer>> pages,
                                            XBaseScrollLayerDelegate* delegate, int page, float clipWidth = 745);
// The two arrows at (40, 430) and (760, 430), the left one mirrored, both hidden until refreshArrows.
void addArrows(ButtonSet& buttons, int leftTag, int rightTag, int z, ButtonSet::Handler left, ButtonSet::Handler right);
// The left arrow after the first page, the right one before the last; their pressed looks hidden.
void refreshArrows(const ButtonSet& buttons, int leftTag, int rightTag, int page, int pageCount);
// An arrow's touch: plays the button sound and, while the pager rests, turns it one page by step (-1 or 1)
// when that page exists.
void turnPage(XBaseScrollLayerClip* pager, int pageCount, int step);

}  // namespace petlist
