// TextModule.h: the text module's entry.
#include "TextModule.h"

#include "TextRealization.h"

namespace {

kit::Realization* NewRealization() { return new kit::text::TextRealization(); }

}  // namespace

extern "C" const kit::text::TextModule kit_text_module = {NewRealization};
