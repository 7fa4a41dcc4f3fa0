#!/usr/bin/python3
# Starts Debian's Orca (its arguments as given) with its debug file written line by line, so that
# a test reads what Orca has said as soon as it has said it: Orca opens the file block-buffered.
import builtins
import runpy
import sys

_open = builtins.open
_log = next((a.split("=", 1)[1] for a in sys.argv[1:] if a.startswith("--debug-file=")), None)


def _open_line_buffered(file, mode="r", *args, **kwargs):
    if _log is not None and file == _log and mode == "w" and not args and "buffering" not in kwargs:
        return _open(file, mode, 1, *args, **kwargs)
    return _open(file, mode, *args, **kwargs)


builtins.open = _open_line_buffered
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
