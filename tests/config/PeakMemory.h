#pragma once
// How much memory a piece of work takes at its peak: it runs in a child process whose
// peak resident size is reset just before.
#include <functional>

// How far the child's peak resident size rose above what it held when `work` began, in
// KiB; -1 when `work` gave false or the figure could not be had.
long peak_growth_kib(const std::function<bool()>& work);
