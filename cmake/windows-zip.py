# The Windows zip from a list of files, the same bytes from the same files:
# entries in the order given, each dated EPOCH (in UTC, as a zip's times are
# local to nobody), with its permissions and nothing else of the builder's
# files (no owners, no access or change times).
#   python3 windows-zip.py ZIP EPOCH FILE...
import sys
import time
import zipfile

zip_name, epoch, files = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
stamp = time.gmtime(epoch)[:6]
with zipfile.ZipFile(zip_name, "w") as archive:
    for name in files:
        entry = zipfile.ZipInfo(name, stamp)
        entry.create_system = 3  # Unix, for the permissions below
        entry.external_attr = (0o100755 if name.endswith(".exe") else 0o100644) << 16
        entry.compress_type = zipfile.ZIP_DEFLATED
        with open(name, "rb") as data:
            archive.writestr(entry, data.read(), compresslevel=9)
