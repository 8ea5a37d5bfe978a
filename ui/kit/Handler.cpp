/*
 * Stores a copy of the name, null becoming empty, and ignores messages unless overridden.
 */
#include "ui/kit/Handler.h"

BHandler::BHandler(const char* name) : name_(name != nullptr ? name : "") {}

BHandler::~BHandler() = default;

const char* BHandler::Name() const { return name_.c_str(); }

void BHandler::MessageReceived(BMessage*) {}
