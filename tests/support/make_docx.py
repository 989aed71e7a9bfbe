#!/usr/bin/env python3
"""Word documents for the conversion tests.

  make_docx.py linked URL OUT   a resume whose picture is linked at URL (not in the file)
  make_docx.py bomb MB OUT      a small file whose text expands to MB megabytes
  make_docx.py table TEXT OUT   the lines of the UTF-8 file TEXT as paragraphs; a line of
                                cells ("姓名 | 卫青 | 性别 | 男") as a row of a table, each
                                cell a paragraph, as Chinese Word resumes lay out their facts
"""
from xml.sax.saxutils import escape
import sys
import zipfile

TYPES = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
         '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
         '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
         '<Default Extension="xml" ContentType="application/xml"/>'
         '<Override PartName="/word/document.xml" '
         'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>')
ROOT_RELS = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
             '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
             '<Relationship Id="rId1" '
             'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" '
             'Target="word/document.xml"/></Relationships>')
DOC_HEAD = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" '
            'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" '
            'xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" '
            'xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
            'xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"><w:body>')
DOC_TAIL = '</w:body></w:document>'
LINKED_PICTURE = (
    '<w:p><w:r><w:drawing><wp:inline><wp:extent cx="952500" cy="952500"/><wp:docPr id="1" name="photo"/>'
    '<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:pic>'
    '<pic:nvPicPr><pic:cNvPr id="1" name="photo"/><pic:cNvPicPr/></pic:nvPicPr>'
    '<pic:blipFill><a:blip r:link="rId5"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>'
    '<pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="952500" cy="952500"/></a:xfrm>'
    '<a:prstGeom prst="rect"/></pic:spPr></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>')


def linked(url, out):
    rels = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId5" '
            'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" '
            'Target="%s" TargetMode="External"/></Relationships>' % url)
    body = '<w:p><w:r><w:t>姓名：林照片</w:t></w:r></w:p>' + LINKED_PICTURE
    with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', TYPES)
        z.writestr('_rels/.rels', ROOT_RELS)
        z.writestr('word/_rels/document.xml.rels', rels)
        z.writestr('word/document.xml', DOC_HEAD + body + DOC_TAIL)


def bomb(megabytes, out):
    paragraph = b'<w:p><w:r><w:t>' + b'A' * 1000 + b'</w:t></w:r></w:p>'
    with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        z.writestr('[Content_Types].xml', TYPES)
        z.writestr('_rels/.rels', ROOT_RELS)
        with z.open('word/document.xml', 'w', force_zip64=True) as f:
            f.write(DOC_HEAD.encode())
            chunk = paragraph * 1000
            for _ in range(megabytes):
                f.write(chunk)
            f.write(DOC_TAIL.encode())


def paragraph(text):
    return '<w:p><w:r><w:t xml:space="preserve">%s</w:t></w:r></w:p>' % escape(text)


def table(source, out):
    with open(source, encoding='utf-8') as f:
        lines = [line.rstrip('\n') for line in f if line.strip()]
    body, rows = '', []

    def flush():
        nonlocal body, rows
        if rows:
            body += '<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/></w:tblPr>'
            for cells in rows:
                body += '<w:tr>' + ''.join('<w:tc>%s</w:tc>' % paragraph(c) for c in cells) + '</w:tr>'
            body += '</w:tbl>'
            rows = []

    for line in lines:
        if ' | ' in line:
            rows.append([c.strip() for c in line.split(' | ')])
        else:
            flush()
            body += paragraph(line)
    flush()
    with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', TYPES)
        z.writestr('_rels/.rels', ROOT_RELS)
        z.writestr('word/document.xml', DOC_HEAD + body + DOC_TAIL)


if __name__ == '__main__':
    kind, arg, target = sys.argv[1:4]
    if kind == 'linked':
        linked(arg, target)
    elif kind == 'bomb':
        bomb(int(arg), target)
    elif kind == 'table':
        table(arg, target)
    else:
        sys.exit('unknown kind ' + kind)
