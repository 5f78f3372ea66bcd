"""ctypes bindings to the shared library (portable build).

The library path comes from KZCSS_LIBRARY, else build/libkzcss.so under the
repository root.
"""
import ctypes
import os

_HERE = os.path.dirname(os.path.abspath(__file__))
_REPO = os.path.dirname(os.path.dirname(_HERE))

GMEM_MOVEABLE = 0x2
GMEM_ZEROINIT = 0x40


class Library:
    def __init__(self, path=None):
        path = path or os.environ.get("KZCSS_LIBRARY") or os.path.join(_REPO, "build", "libkzcss.so")
        self.path = path
        lib = ctypes.CDLL(path)
        h = ctypes.c_void_p
        lib.GetFilterInfo.argtypes = [ctypes.c_void_p]
        lib.GetFilterInfo.restype = None
        lib.KZ_Import.argtypes = [ctypes.c_uint32, ctypes.c_uint32, ctypes.c_void_p,
                                  ctypes.POINTER(h), ctypes.c_uint32, ctypes.c_uint32]
        lib.KZ_Import.restype = ctypes.c_uint16
        lib.KZ_Export.argtypes = [h, ctypes.c_ssize_t, ctypes.POINTER(h),
                                  ctypes.c_void_p, ctypes.POINTER(ctypes.c_uint32)]
        lib.KZ_Export.restype = ctypes.c_uint16
        lib.KzGlobalAlloc.argtypes = [ctypes.c_uint32, ctypes.c_size_t]
        lib.KzGlobalAlloc.restype = h
        lib.KzGlobalReAlloc.argtypes = [h, ctypes.c_size_t, ctypes.c_uint32]
        lib.KzGlobalReAlloc.restype = h
        lib.KzGlobalLock.argtypes = [h]
        lib.KzGlobalLock.restype = ctypes.c_void_p
        lib.KzGlobalUnlock.argtypes = [h]
        lib.KzGlobalUnlock.restype = ctypes.c_int
        lib.KzGlobalSize.argtypes = [h]
        lib.KzGlobalSize.restype = ctypes.c_size_t
        lib.KzGlobalFree.argtypes = [h]
        lib.KzGlobalFree.restype = h
        self.lib = lib

    # -- movable global memory
    def block_from_bytes(self, data):
        handle = self.lib.KzGlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, len(data))
        if not handle:
            raise MemoryError("KzGlobalAlloc failed")
        if data:
            address = self.lib.KzGlobalLock(handle)
            ctypes.memmove(address, data, len(data))
            self.lib.KzGlobalUnlock(handle)
        return handle

    def block_bytes(self, handle):
        size = self.lib.KzGlobalSize(handle)
        if size == 0:
            return b""
        address = self.lib.KzGlobalLock(handle)
        if not address:
            raise RuntimeError("KzGlobalLock failed on a block the library returned")
        data = ctypes.string_at(address, size)
        self.lib.KzGlobalUnlock(handle)
        return data

    def free(self, handle):
        self.lib.KzGlobalFree(handle)

    # -- conversions
    def import_text(self, data, null_text=False, null_result=False):
        """data: the text bytes, already terminated. Returns (status, block bytes or None)."""
        buf = ctypes.create_string_buffer(bytes(data), len(data))
        result = ctypes.c_void_p(None)
        status = self.lib.KZ_Import(1, 2, None if null_text else buf,
                                    None if null_result else ctypes.byref(result), 5, 6)
        block = None
        if result.value:
            block = self.block_bytes(result)
            self.free(result)
        return status, block

    def export_block(self, data, null_size=False):
        """Memory output. Returns (status, css bytes or None, raw result block,
        size reported or None, the input block afterwards)."""
        handle = self.block_from_bytes(data)
        result = ctypes.c_void_p(None)
        size = ctypes.c_uint32(0xDEADBEEF)
        status = self.lib.KZ_Export(handle, -1, ctypes.byref(result), None,
                                    None if null_size else ctypes.byref(size))
        raw = None
        if result.value:
            raw = self.block_bytes(result)
            self.free(result)
        after = self.block_bytes(handle)
        self.free(handle)
        reported = None if size.value == 0xDEADBEEF else size.value
        css = None
        if raw is not None and reported is not None:
            css = raw[:reported]
        return status, css, raw, reported, after

    def export_to_file(self, data, prefix=b""):
        """File output into a temporary file that already holds prefix at
        its current position. Returns (status, file bytes, size reported or
        None, the input block afterwards)."""
        import tempfile
        handle = self.block_from_bytes(data)
        size = ctypes.c_uint32(0xDEADBEEF)
        with tempfile.TemporaryFile() as f:
            f.write(prefix + b"stale bytes beyond the position")
            f.flush()
            os.lseek(f.fileno(), len(prefix), os.SEEK_SET)
            status = self.lib.KZ_Export(handle, f.fileno(), None, None, ctypes.byref(size))
            os.lseek(f.fileno(), 0, os.SEEK_SET)
            written = os.read(f.fileno(), 1 << 24)
        after = self.block_bytes(handle)
        self.free(handle)
        reported = None if size.value == 0xDEADBEEF else size.value
        return status, written, reported, after

    def pointer_corners(self):
        """Entry points given unusable addresses. Returns a dict of statuses."""
        libc = ctypes.CDLL(None)
        libc.mmap.restype = ctypes.c_void_p
        libc.mmap.argtypes = [ctypes.c_void_p, ctypes.c_size_t, ctypes.c_int, ctypes.c_int,
                              ctypes.c_int, ctypes.c_long]
        libc.munmap.argtypes = [ctypes.c_void_p, ctypes.c_size_t]
        prot_read, prot_none, private_anonymous = 1, 0, 0x22
        read_only = libc.mmap(None, 4096, prot_read, private_anonymous, -1, 0)
        no_access = libc.mmap(None, 4096, prot_none, private_anonymous, -1, 0)
        raw_import = ctypes.CFUNCTYPE(ctypes.c_uint16, ctypes.c_uint32, ctypes.c_uint32, ctypes.c_void_p,
                                      ctypes.c_void_p, ctypes.c_uint32, ctypes.c_uint32)(
            ("KZ_Import", self.lib))
        raw_export = ctypes.CFUNCTYPE(ctypes.c_uint16, ctypes.c_void_p, ctypes.c_ssize_t, ctypes.c_void_p,
                                      ctypes.c_void_p, ctypes.c_void_p)(("KZ_Export", self.lib))
        text = ctypes.create_string_buffer(b"p{color:red}\0\0")
        out = {}
        out["import, read-only result"] = raw_import(0, 0, text, read_only, 0, 0)
        out["import, inaccessible result"] = raw_import(0, 0, text, no_access, 0, 0)
        result = ctypes.c_void_p(None)
        out["import, inaccessible text"] = raw_import(0, 0, no_access, ctypes.addressof(result), 0, 0)
        out["import, inaccessible text stored a block"] = int(bool(result.value))
        self.lib.GetFilterInfo(None)
        self.lib.GetFilterInfo(ctypes.c_void_p(no_access))
        self.lib.GetFilterInfo(ctypes.c_void_p(read_only))
        self._read_only, self._no_access, self._libc = read_only, no_access, libc
        self._raw_export = raw_export
        return out

    def export_corners(self, block):
        out = {}
        raw_export, read_only = self._raw_export, self._read_only
        for label, result_address, size_address in (
                ("export, read-only result", read_only, None),
                ("export, null result", None, None),
                ("export, read-only size", "result", read_only)):
            handle = self.block_from_bytes(block)
            result = ctypes.c_void_p(None)
            address = ctypes.addressof(result) if result_address == "result" else result_address
            out[label] = raw_export(handle, -1, address, None, size_address)
            if result.value:
                out[label + " handed a block"] = 1
                self.free(result)
            self.free(handle)
        result = ctypes.c_void_p(None)
        out["export, null input"] = raw_export(None, -1, ctypes.addressof(result), None, None)
        self._libc.munmap(self._read_only, 4096)
        self._libc.munmap(self._no_access, 4096)
        return out

    def filter_info(self, size):
        buf = ctypes.create_string_buffer(b"\xAA" * 100, 100)
        ctypes.memmove(buf, size.to_bytes(4, "little"), 4)
        self.lib.GetFilterInfo(buf)
        return buf.raw
