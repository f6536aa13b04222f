"""Python's own plistlib as an independent reader and writer of property lists.

read FILE   prints the file's content as JSON (keys sorted; reals keep a dot)
write FILE  reads JSON from stdin and writes it as an XML property list
"""
import json
import plistlib
import sys


def main():
    command, path = sys.argv[1], sys.argv[2]
    if command == "read":
        with open(path, "rb") as source:
            content = plistlib.load(source)
        print(json.dumps(content, sort_keys=True, ensure_ascii=False, separators=(",", ":")))
    elif command == "write":
        content = json.load(sys.stdin)
        with open(path, "wb") as target:
            plistlib.dump(content, target, fmt=plistlib.FMT_XML)
    else:
        sys.exit("unknown command " + command)


main()
