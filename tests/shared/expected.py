"""What the scenarios of both realisations expect the editor to write."""
import pathlib

from waiting import Failure

DATA = pathlib.Path(__file__).resolve().parent.parent / "e2e" / "data"


def expected_ok_with(changes=()):
    """The file "OK" writes for the sample, with each (old, new) of its lines changed."""
    expected = (DATA / "expected_ok.vimborc").read_text()
    for old, new in changes:
        if old not in expected:
            raise Failure(f"{old!r} is not in the expected file")
        expected = expected.replace(old, new)
    return expected.encode()
