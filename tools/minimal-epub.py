"""Writes the smallest EPUB 3 book that a checker accepts, for set-up's tool check."""
import sys
import zipfile

CONTAINER = """<?xml version="1.0"?>
<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">
  <rootfiles><rootfile full-path="book.opf" media-type="application/oebps-package+xml"/></rootfiles>
</container>"""
PACKAGE = """<?xml version="1.0"?>
<package xmlns="http://www.idpf.org/2007/opf" version="3.0" unique-identifier="id">
  <metadata xmlns:dc="http://purl.org/dc/elements/1.1/">
    <dc:identifier id="id">urn:uuid:6f1d0e2c-3b4a-4c5d-8e9f-0a1b2c3d4e5f</dc:identifier>
    <dc:title>Check</dc:title><dc:language>en</dc:language>
    <meta property="dcterms:modified">2020-01-01T00:00:00Z</meta>
  </metadata>
  <manifest><item id="nav" href="nav.xhtml" media-type="application/xhtml+xml" properties="nav"/></manifest>
  <spine><itemref idref="nav"/></spine>
</package>"""
NAV = """<?xml version="1.0"?>
<html xmlns="http://www.w3.org/1999/xhtml" xmlns:epub="http://www.idpf.org/2007/ops"><head><title>Check</title></head>
<body><nav epub:type="toc"><ol><li><a href="nav.xhtml">Check</a></li></ol></nav></body></html>"""

with zipfile.ZipFile(sys.argv[1], "w") as book:
    book.writestr("mimetype", "application/epub+zip", zipfile.ZIP_STORED)
    book.writestr("META-INF/container.xml", CONTAINER, zipfile.ZIP_DEFLATED)
    book.writestr("book.opf", PACKAGE, zipfile.ZIP_DEFLATED)
    book.writestr("nav.xhtml", NAV, zipfile.ZIP_DEFLATED)
