"""What the end-to-end scenarios share: the failure they report, a bounded wait that polls
a condition, and a comparison that fails with both values. Each scenario file chooses its
own deadline, since a terminal and an X server differ in how long they take."""
import time


class Failure(Exception):
    pass


def waiter(default_timeout):
    """An `eventually(condition, what, timeout=default_timeout)` that polls `condition`
    until it returns something true, and returns that, or raises Failure at the deadline."""
    def eventually(condition, what, timeout=default_timeout):
        deadline = time.monotonic() + timeout
        while True:
            result = condition()
            if result:
                return result
            if time.monotonic() > deadline:
                raise Failure(f"timed out waiting for {what}")
            time.sleep(0.05)
    return eventually


def expect(what, actual, expected):
    if actual != expected:
        raise Failure(f"{what}: got {actual!r}, expected {expected!r}")
