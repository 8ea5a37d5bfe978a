// TextModule.h: the text module's entry.
#include "ui/kit/text/TextModule.h"

#include "ui/kit/text/TextRealization.h"

namespace {

kit::Realization* NewRealization() { return new kit::text::TextRealization(); }

}  // namespace

extern "C" const kit::text::TextModule kit_text_module = {NewRealization};
