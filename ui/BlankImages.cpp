/*
 * Offers a new blank image at three drives' path fields and makes one on request. A table ties
 * each message code to a path field and the menu its size depends on; the offers are set from it,
 * and a request finds its drive through it by code. The size is worked out when the request
 * arrives, so it follows the current mark, and the field's text changes only once the image
 * exists.
 */
#include "BlankImages.h"

#include <FileChoice.h>
#include <Menu.h>
#include <MenuField.h>
#include <TextControl.h>

#include <cassert>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "Alerts.h"
#include "HWRView.h"
#include "MarkedLabel.h"
#include "MessageCodes.h"
#include "config/paths/BlankImage.h"
#include "config/paths/ImageSize.h"
#include "config/settings/Settings.h"

namespace {

enum class Medium { kFloppy, kDisk };

// One drive whose path field offers a blank image, and the menu its size is read from.
struct Drive {
  uint32 what;
  // Pointers to members, so that the constant table needs no page; `page.*` picks the actual
  // field.
  BTextControl* HWRView::*field;
  BMenuField* HWRView::*size_field;
  Medium medium;
  const char* suggested_name;
};

const Drive kDrives[] = {
    {kBlankImageA, &HWRView::floppyAText, &HWRView::floppyATypeField, Medium::kFloppy, "a.img"},
    {kBlankImageB, &HWRView::floppyBText, &HWRView::floppyBTypeField, Medium::kFloppy, "b.img"},
    {kBlankImageC, &HWRView::diskCText, &HWRView::diskCSizeField, Medium::kDisk, "c.img"},
};

const char* OfferLabel(Medium medium) {
  return medium == Medium::kDisk ? "Create Blank Image\u2026" : "Create Blank Floppy Image\u2026";
}

// The image's length for what the page marks now; nothing when it is not known.
std::optional<std::uint64_t> ImageBytes(const Drive& drive, const HWRView& page) {
  // A type menu has no marked item when the setting matched none of its types; the label then
  // falls back to an empty one.
  const std::string marked = MarkedLabel((page.*drive.size_field)->Menu()).value_or("");
  if (drive.medium == Medium::kFloppy) return config::floppy_image_bytes(marked);
  // The geometry comes from the settings, not from the page; it is passed along for "Other", whose
  // label states no size.
  return config::disk_image_bytes(marked, HD_CYL.Text(), HD_HEAD.Text(), HD_SPT.Text());
}

// Why there is no size: the floppy drive has no type, or "Other" no usable geometry.
std::string UnknownSize(const Drive& drive, const HWRView& page) {
  const std::string menu = (page.*drive.size_field)->Label();
  if (drive.medium == Medium::kFloppy)
    return "No image was made: \"" + menu + "\" has no type. Choose the type first.";
  return "No image was made: the geometry of \"Other\" is not known (the file gives no "
         "cylinders, heads and sectors that are all whole numbers above zero). Choose a size "
         "in \"" + menu + "\" first.";
}

// Without a dialog the user has not seen the path yet: "Create", or "Cancel" (also Escape).
bool CreateConfirmed(const std::string& path, std::uint64_t bytes) {
  return Confirmed("Create a blank image of " + config::with_thousands(bytes) + " bytes at " +
                       path + "?",
                   "Create", B_IDEA_ALERT, EnterPresses::kGoOn);
}

}  // namespace

void OfferBlankImages(HWRView& page) {
  for (const Drive& drive : kDrives)
    (page.*drive.field)->SetNewFileOffer({OfferLabel(drive.medium), drive.suggested_name, drive.what});
}

void MakeBlankImage(HWRView& page, uint32 what) {
  const Drive* drive = nullptr;
  for (const Drive& one : kDrives)
    if (one.what == what) drive = &one;
  assert(drive != nullptr);
  BTextControl& field = *(page.*drive->field);
  const kit::NewFileRequest request = field.NewFileRequested();
  const std::optional<std::uint64_t> bytes = ImageBytes(*drive, page);
  // Checked before the question, which has to state the number of bytes.
  if (!bytes) {
    ShowAlert(UnknownSize(*drive, page), B_WARNING_ALERT);
    return;
  }
  // A path chosen in the dialog skips the question; otherwise "Cancel" leaves both disk and field
  // untouched.
  if (!request.chosen && !CreateConfirmed(request.path, *bytes)) return;
  config::FileOps ops;
  // Zero means success; anything else is an errno value, worded by strerror.
  if (const int error = config::make_blank_image(ops, request.path, *bytes)) {
    const char* why = error == EEXIST ? ". Images are made as new files only: choose a free name."
                                      : ". Nothing was made.";
    ShowAlert("Could not make the blank image " + request.path + ": " + std::strerror(error) + why,
              B_WARNING_ALERT);
    return;
  }
  // The old text is an argument because it decides the form of the new one: a field holding a
  // relative path can stay relative to the base folder.
  field.SetText(kit::ChosenText(request.path, field.Text(), kit::RelativeBase()).c_str());
}
