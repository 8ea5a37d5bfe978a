#pragma once
// Blank disk and floppy images made from the Hardware page: the three drives' path fields
// offer them, and the size comes from what the page marks when the user asks.
#include <SupportDefs.h>

class HWRView;

// Gives the Drive A, Drive B and Drive C path fields their offer of a blank image.
void OfferBlankImages(HWRView& page);

// Window thread: the user asked for the image of the drive whose message is `what` (one of
// the kBlankImage codes). Makes it at the path the field's request names, after a question
// when no dialog chose it, and points the field at it; says why when nothing is made.
void MakeBlankImage(HWRView& page, uint32 what);
