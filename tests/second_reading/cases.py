"""Inputs for the differential test: hand-written CSS, seeded random CSS and
random export input blocks."""
import random
import struct

from python_reading import codepage
from python_reading.model import PROPERTY_NAMES, KEYWORDS
from python_reading.colors import COLOR_NAMES
from style_list_header import EXPORT_HEADER, RECORD, SECTION, STYLE_TABLE, TABLE

HAND_WRITTEN = [
    # scanner
    b"p{color:red}", b"p  {  a: b  }", b"div\np {color:red}", b"p {margin: 1pt\t2pt}",
    b"a /* x */ b{color:red}", b"/*/p {color:red}", b"p {color:red /* never closed",
    b"p {color:red/* c */}", b"<!--p {color:red}-->", b"-->p {color:red}",
    b"p {color:red}-->", b"p {color:red}-->x", b"p {color:red}\n-->  q {color:blue}",
    b"<!--", b"<!-- -->", b"@import url(x); p {color:red}", b"@import url(x);} p {color:red}",
    b"@media print { p { color: red } } q {color:blue}", b"p; q {color:red}",
    b"p {color:red} \x80\xe9\xff {color:blue}", b"p {color:red}\0q {color:blue}",
    b"\0p {color:red}", b"/* only a comment */", b"   ", b"p {", b"p {   ", b"p {}", b"p { }",
    b"p {;}", b"p { color: red", b"p", b"@charset \"x\"", b"@font-face { font-family: x }",
    b"p { color: red } }", b"}}p{color:red}", b"p{color:red}/**/", b"p{color:red}/*",
    b"@media x { a {x:y} } p {q:r; color: red}", b"@x {color:red} @y; p{color:blue}",
    b"a@b {color:red} c {color:blue}",
    # selectors
    b"h1, h2 { color: red }", b"h1,,h2 {color:red}", b",h1,{color:red}", b",h1, {color:red}",
    b"h1, ,h2 {color:red}", b"h1,  ,h2 {color:red}", b"div   p {color:red}",
    b"ul  >  li, a+ b, a +b, a ~ b, a > + b {color:red}", b"P.Note {color:red}",
    b".note, #top, p#top, p#a.b, *, *.x {color:red}", b"p {color:red} p {font-size:12pt}",
    b"p.note {color:red} p {color:blue}", b",,, {color:red}", b"P {color:red} p {color:blue}",
    b"a>b, a > b {color:red}", b"x >y, + z, z+ {color:red}",
    # declarations
    b"p { COLOR : Red ; }", b"p {color:red;;}", b"p {color: red !important}",
    b"p {_height: 10px; *zoom: 1; height: 2em}", b"p {font-weight: bold; font-weight: normal}",
    b"p {outline: 1px solid red; foo: bar}", b"p {width: 10px; width: auto}",
    b"p {font-family: 'a;b'}", b"p {background: url(img.gif) #FF0000 no-repeat}",
    b"p {background: White}", b"p {background: url(img.gif)}",
    b"p {text-decoration: underline overline}", b"p {text-decoration: blink}",
    b"p {text-decoration: Underline}", b"p {text-decoration: none underline}",
    b"p {text-decoration: underline line-through}", b"p {color}", b"p {:red}",
    b"p {color:red:blue}", b"p {col\xe9or: red}", b"p {quotes: ''}", b"p {quotes: '\"'}",
    # fonts
    b"p {font-family: 'Times New Roman', serif}", b"p {font-family: Arial, Helvetica}",
    b"p {font-family: Times New Roman}", b"p {font-family: \"Courier New\"}",
    b"p {font-family: 'Arial}", b"p {font-family: , Arial}", b"p {font-family: ''}",
    b"p {font-family: serif}", b"p {font-family: Serif}", b"p {font-family: monospace}",
    b"p {font-family: cursive} q {font-family: fantasy} r {font-family: sans-serif}",
    b"p {font-family: ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn}",
    b"p {font-family: ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef}",
    b"p {font-family: ABCDEFGHIJKLMNOPQRSTUVWXYZabcde}",
    b"p {font-family: Caf\xe9 \x80}",
    b"p {font: bold 12px/14px Verdana, sans-serif}",
    b"p {font: italic small-caps bold 10pt 'Times New Roman', serif}",
    b"p {font: Bold 12PT Arial}", b"p {font: 12pt/1.5 Arial}", b"p {font: large Arial}",
    b"p {font: 100 12 Arial}", b"p {font: normal}", b"p {font: oblique 1.5em \"a b\" bold}",
    b"p {font: 12px/ Arial}", b"p {font: 'Arial}",
    b"p {font-size: 12pt}", b"p {font-size: 16px}", b"p {font-size: 0pt}",
    b"p {font-size: large}", b"p {font-size: LARGE}", b"p {font-size: 150%}",
    b"p {font-size: 1.2em}", b"p {font-size: 0em}", b"p {font-size: 12}",
    b"p {font-size: xx-small} q {font-size: x-small} r {font-size: small} s {font-size: medium}",
    b"p {font-size: x-large} q {font-size: xx-large} r {font-size: smaller}",
    b"p {font-size: 99999999999pt}", b"p {font-size: -12pt}", b"p {font-size: 1.2.3pt}",
    b"p {font-size: .pt}", b"p {font-size: -.5in}",
    b"p {font-weight: 600} q {font-weight: 500} r {font-weight: Bold} s {font-weight: bolder}",
    b"p {font-weight: lighter} q {font-weight: 900} r {font-weight: 100}",
    b"p {font-style: oblique} q {font-style: italic} r {font-style: normal}",
    b"p {font-variant: small-caps; letter-spacing: 2px; word-spacing: normal}",
    # colours
    b"p {color: #ff0000}", b"p {color: #F00}", b"p {color: RED }", b"p {color: rgb(255,0,0)}",
    b"p {color: rgb(100%, 0%, 0%)}", b"p {color: #ff00}", b"p {color: #zzzzzz}",
    b"p {color: rgb(255, 0, 0}", b"p {color: rgb(255 0 0)}", b"p {color: rgb(300,0,0)}",
    b"p {color: rgb(50%,50,50)}", b"p {color: rgb(128,50%,0)}", b"p {color: mediumpurple}",
    b"p {color: transparent}", b"p {color: rgbx}", b"p {color: RGB(1,2,3)}",
    b"p {color: rgba(1,2,3,0.5)}", b"p {color: rgb(50.5%, 1.5%, 0.25%)}",
    b"p {color: rgb(1.5, 2, 3)}", b"p {color: rgb( 1 , 2 , 3 )}", b"p {color: #12zzzz}",
    b"p {color: buttonface; background-color: infobackground}", b"p {color: windowtext}",
    b"p {background-color: #abc; color: GrayText}", b"p {color: palevioletred}",
    b"p {color: #A0B0C0; background-color: Grey}", b"p {text-decoration-color: red}",
    # display
    b"p { color: red }", b"span { display: inline; font-weight: bold }",
    b"li { display: list-item }", b"h1 { display: none; color: red }",
    b"td { padding-left: 2pt }", b"x { display: table-caption }", b"x { display: Block }",
    b"x { display: inherit }", b"x { foo: bar }", b"x { display: table; float: right }",
    b"x { display: inline-table } y { display: table-row } z { display: table-cell }",
    b"x { display: run-in } y { display: table-row-group } z { display: table-header-group }",
    b"x { display: table-footer-group } y { display: table-column-group } z { display: table-column }",
    b"x { display: block; color: blue }", b"x { vertical-align: middle }",
    b"td { vertical-align: bottom; background-color: #00ff00; border: 1px solid red; padding: 1pt 2pt 3pt 4pt }",
    b"td { padding-left: 3pt }", b"td { padding: 1em; margin: 1pt }", b"td { border-top-color: red; margin-left: 2pt; float: left }",
    b"td { padding-top: 2pt; padding-top: 1em }", b"td { display: table-cell; width: 2in; height: 25%; position: relative; top: 1pt; text-indent: 50% }",
    # paragraph
    b"p { text-align: center }", b"p { text-align: left }", b"p { text-align: right } q { text-align: justify }",
    b"p { text-align: -konq-center }", b"p { widows: 5 }", b"p { widows: 1; orphans: 0 }",
    b"p { widows: 3 }", b"p { orphans: 4; widows: 1 }", b"p { widows: 99999999999 }",
    b"p { page-break-before: always; page-break-inside: avoid }",
    b"p { page-break-after: avoid; page-break-before: left }", b"p { page-break-after: auto; page-break-before: right}",
    b"p { line-height: 14pt }", b"p { line-height: 150% }", b"p { line-height: 1.5em }",
    b"p { line-height: Normal }", b"p { line-height: 1.5 }", b"p { line-height: -3pt }",
    b"p { line-height: 2000pt }", b"p { line-height: 1000000em }",
    b"p { margin-left: 1in }", b"p { margin: 10pt }", b"p { margin-top: 1em }",
    b"p { margin: 1px 2px 3px 4px }", b"p { margin: 1px 2px 3px }", b"p { margin: 1px 2px }",
    b"p { margin: 0 } q { margin: auto } r { margin: 0 5px }", b"p { padding: 1px 2px 3px 4px 5px }",
    b"p { margin: 1cm; margin-left: 10mm }", b"p { margin: -1pt }", b"p { margin: 1pc 1in }",
    b"p { border-top-width: 2px; border-top-style: solid }",
    b"p { border-top-width: 2px; border-top-style: solid; border-bottom-width: 1px; border-bottom-style: double }",
    b"p { border-left-style: solid }", b"p { border-left-width: 3pt }",
    b"p { border-style: solid } q { border-color: red blue }", b"p { border-top: thin solid red }",
    b"p { border-left: 1px dotted #ccc 3px }", b"p { border: 1px solid black }",
    b"p { border: thick double }", b"p { border: 1px 2px solid }", b"p { border-right: 10PX Solid RED }",
    b"p { border: medium groove; border-left-width: thick }", b"p { border-width: thin medium thick 1em }",
    b"p { border: 2pt double red; border-right-style: solid }", b"p { border-bottom: 1% solid }",
    b"p { border-top-width: thick; border-top-style: double }", b"p { border-width: 0pt; border-style: solid }",
    b"p { border-style: hidden; border-width: 2pt }", b"p { border-style: inset outset ridge groove; border-width: 1pt }",
    b"p { list-style-type: square }", b"p { list-style-type: square; list-style-position: inside }",
    b"p { list-style-type: none }", b"p { list-style-type: decimal } q { list-style-type: lower-alpha }",
    b"p { list-style-type: upper-latin } q { list-style-type: upper-roman } r { list-style-type: lower-roman }",
    b"p { list-style-type: lower-greek } q { list-style-type: disc } r { list-style-type: circle }",
    b"p { list-style: square inside }", b"p { list-style: inside decimal }", b"p { list-style: Disc }",
    b"p { list-style: none }", b"p { list-style: url(dot.gif) circle }", b"p { list-style: disc circle }",
    b"p { list-style: armenian outside; list-style-position: inside }",
    b"p { text-indent: 50% }", b"p { text-indent: 2em }", b"p { text-indent: -1in }", b"p { text-indent: 0 }",
    # layout
    b"p { width: 2in }", b"p { width: 50% }", b"p { width: 2.5em }", b"p { width: auto }",
    b"p { height: 2em }", b"p { height: 25% }", b"p { height: auto; width: -3pt }",
    b"p { top: -5pt }", b"p { left: 0 }", b"p { left: 0pt }", b"p { position: absolute; top: 1in; left: 1in }",
    b"p { position: fixed; right: 3px; bottom: 4mm }", b"p { position: static } q { position: relative }",
    b"p { float: left }", b"p { float: none } q { float: right }", b"p { white-space: nowrap }",
    b"p { white-space: pre } q { white-space: normal }",
    b"p { page-break-before: always; page-break-after: avoid }",
    b"p { z-index: 3; visibility: hidden; overflow: auto; clear: both; direction: rtl }",
    b"p { min-width: 1px; max-height: 2px; border-spacing: 1pt; table-layout: fixed; caption-side: top }",
    b"p { unicode-bidi: embed; text-transform: uppercase; empty-cells: show; border-collapse: collapse }",
    b"p { background-attachment: fixed; background-repeat: no-repeat; outline-color: invert; outline-style: dashed; outline-width: thin }",
    # high bytes and names
    b"\xe9l\xe8ve {color:red}", b"\x81\x8d\x8f\x90\x9d {color:red}", b"\x80 \x9f {color:red}",
    b"Body {margin: 1pt} body {color: red}", b"[NORMAL] {color:red}", b"p\\x {color:red}",
    # numbers, overflow and precision
    b"p {font-size: 0.30000000000000004pt; margin-left: 0.025pt; margin-top: 1.05pt; text-indent: 0.15pt}",
    b"p {width: 99999999999999999999pt; height: 1%; left: 2147483647px; top: 2147483648%}",
    b"p {font-size: " + b"9" * 400 + b"pt}", b"p {line-height: 100000000000em}", b"p {line-height: 65535pt}",
    b"p {text-indent: 100000000000em; margin-right: 00012.50pt}", b"p {width: 1..5pt; height: -.5%}",
    b"p {widows: 2147483648; orphans: 0} q {widows: 00003}", b"p {z-index: 99999999999999999999}",
    b"p {color: rgb(99999999999,0,0)}", b"p {color: rgb(50.123456789%,0,0)}", b"p {color: rgb(0,0,99999999999999999999)}",
    b"p {color: rgb(100%,100%,100%)}", b"p {color: rgb(0.5%, 1%, 2%)}", b"p {color: rgb(1.%,0,0)}",
    b"p {border-top: 99999999999pt solid; border-bottom: 1pt solid}", b"p {border-left-width: medium; border-left-style: solid}",
    b"p {border-right: thin solid; border-left: 1pt double; border-top: 0.04pt solid}",
    b"td {border-width: 70000pt; border-style: solid; padding: 70000pt}",
    b"p {margin: 40000pt -40000pt 1in 2in}", b"p {font-family: \x81\x8d\x8f\x90\x9d\x80\x9f}",
    # shorthand and conversion corners
    b"p {font: \"a b\" 12pt} q {font: 'x y' bold} r {font: 12px/14px/16px Arial}",
    b"p {font: 'Times' New Roman bold} q {font: \"bold\" 12pt}",
    b"p {font-family: \"a\", b} q {font-family: 'a' 'b'} r {font-family:  , x}",
    b"p {text-decoration: underline  none} q {text-decoration: 'none underline'}",
    b"p {border-top-width: 2px 3px; border-top-style: solid} q {padding-left: 3pt 4pt; border-top-color: red}",
    b"p {font-size: -50%} q {text-indent: -2em} r {line-height: 0pt} s {font-size: -1.5em}",
    b"p {margin: 1pt 1.0pt} q {margin: 20px 15pt} r {margin-left: 1pt; margin-top: 1pt; margin-right: 1pt; margin-bottom: 1pt}",
    b"td {margin: 2pt} th {display: table; margin: 1em}",
    b"p {margin-left: -.pt} q {margin-left: ..5pt} r {margin-left: .5.5pt} s {margin-left: -0pt; margin-right: 0pt}",
    b"p {margin: 1pt; margin-left: 2em}", b"p {margin-left: 1pt; margin-left: 1em}",
    b"p {border-left: 3pt solid; border-left-width: 1em}", b"p {border: solid; border-width: 1pt 0pt}",
    b"p {border-left: 1pt solid; border-right: 2pt double; border-top: 3pt dotted; border-bottom: 4pt double}",
    b"p {border: 2pt double; border-top-style: solid}", b"p {border-bottom: medium solid; border-top: x-large solid}",
    b"td {border: 2pt double; border-left-style: none; vertical-align: top}",
    b"p {list-style: decimal-leading-zero inside} q {list-style: georgian} r {list-style-type: hebrew}",
    b"p {background: rgb(1,2,3) red} q {background: #GGG #fff} r {background: 'red'} s {background: Transparent blue}",
    b"p {background-color: red; background: blue}", b"p {color: 'red'} q {color: \"#fff\"}",
    b"p {display: table-cell; background-color: rgbx}", b"p {display: list-item; list-style-type: circle}",
    b"p {white-space: pre; float: left; display: inline}", b"p {position: absolute; top: 1em; right: 50%; bottom: 0pt; left: 2.9em}",
    b"p {height: 1in; height: auto} q {width: 0%} r {width: -0pt}",
    b"p {font-weight: 400; font-style: italic; text-decoration: line-through; color: #010203; background-color: #040506}",
    b"a, a, b, a {color: red} b {font-size: 9pt}",
    # far out of range: components and counts clamp, lengths that do not fit give nothing sensible
    b"p {color: rgb(1.000000000000000000000000001%,0,0)}", b"p {color: rgb(99999999999999999999999999999,0,0)}",
    b"p {color: rgb(50%, 99999999999999999999999999%, 1.99999999999999999999999999%)}",
    b"p {widows: 99999999999999999999999; orphans: 1}", b"p {widows: 18446744073709551617}", b"p {widows: 4294967298}",
    b"p {margin-left: " + b"1" * 320 + b"pt}", b"p {margin-left: 0." + b"0" * 400 + b"1pt}",
    b"p {line-height: 4294967296.5pt} q {line-height: -2147483648pt} r{line-height: 107374182.35pt}",
    b"p {width: 2147483647.9px; height: 2147483648%} q {left: 2147483647.99%}",
    b"p {font-size: 0.00001em; text-indent: -0.001%}", b"p {font-size: 107374182.4pt} q {font-size: -107374182.4pt}",
    b"p {border-top: 3276.8pt solid; border-left: 3276.75pt solid}",
    # scanner corners
    b"p {a:b}/", b"p {a:b}/*", b"/**/p {color:red}", b"/* a *//* b */p {color:red}",
    b"p /* a */ /* b */ {color:red}", b"<!---->p {color:red}", b"<!--p{color:red}", b"<!-p{color:red}",
    b"p{color:red}<!--", b"x-->{color:red}", b"p{color:red} -->", b"@; p{color:red}", b"@{}p{color:red}",
    b"@import 'a;b'; p{color:red}", b"p{color:red;}}{}q{color:blue}", b"{color:red} p{color:blue}",
    b"p{color:red}" * 3, b"p\x7f{color:red}", b"p\x01q{co\x02lor:r\x1fed}",
    b"\xff\xfep\x00{\x00}\x00", b"\xfe\xff\x00p", b"\xff\xfe", b"\xffp{color:red}",
    b"a" * 3000 + b" {color:red}", b"p {font-family: " + b"L" * 2000 + b"}",
    b"x" * 40000 + b" {color:red}",
]

# UTF-8 with its byte-order mark: well-formed and ill-formed sequences, a
# character beyond U+FFFF, and texts that end at or right after the mark.
HAND_WRITTEN += [
    b"\xef\xbb\xbfbody{color:red}",
    b"\xef\xbb\xbfh1.acad\xc3\xa9mie { font-family: 'Acad\xc3\xa9mie \xe2\x82\xac'; color: blue }",
    b"\xef\xbb\xbfp\xe4\xb8\xad, q\xf0\x9f\x98\x80 { font-family: \xe4\xb8\xadx }",
    b"\xef\xbb\xbfa\xe1\x80Ab, c\xc0\xafd, e\xed\xa0\x80f, g\xf4\x90\x80\x80h {color:red}",
    b"\xef\xbb\xbfa\x80\xbfb, \xf5\xff\xc1, x\xe2\x82\xc3\xa9 {color:red} p{color:red}\xf0\x9f\x98",
    b"\xef\xbb\xbf", b"\xef\xbb\xbf\0p{color:red}", b"\xef\xbbp{color:red}", b" \xef\xbb\xbfp{color:red}",
]

# Today's sheets: a style's kind from its element, rem, bare zeros, unitless
# line heights, colours with alpha, font stacks.
HAND_WRITTEN += [
    # kinds from the subject element
    b"strong, em, code, a, A, Code, label, kbd, tt, var {color: red}",
    b"ul li.x:hover, a:hover, ul > li.x, ::selection, .x, #x, :root, [x], code_*, code * {color: red}",
    b".markdown-body h1 {padding-bottom: .3em; border-bottom: 1px solid #eaecef; margin: .67em 0}",
    b"button {padding: 1pt; border: 1px solid; vertical-align: middle; margin: 2pt}",
    b"td {padding: 2pt} th {border: 1px solid red} td.x {color: red} tr > td:first-child {vertical-align: top}",
    b"TD {padding: 1pt} p td {padding: 2pt} td p {padding: 2pt} :is(td, th) {padding: 1pt} td[x] {padding: 1pt}",
    b"span {display: block} a {display: none} code {display: Block} label {display: table-cell}",
    b"x {display: inline-block} y {display: inline-flex} z {display: inline-grid}",
    b"x {display: flex} y {display: grid} z {display: flow-root} w {display: contents}",
    b"x {display: Inline-Block} y {display: FLEX} span {display: Flow-Root} td {display: Grid; padding: 1pt}",
    b"a+b, a~b, p>i, p > sub, p\tsup {color: red}",
    # rem
    b"p {font-size: 1.25rem; margin-bottom: 1rem; padding: .5rem 1rem; line-height: 1.5rem}",
    b"p {text-indent: 2rem; width: 10rem; height: 3REM; top: 1rem; left: -1rem; border: .1rem solid}",
    b"p {font: 1rem/1.5 Georgia} q {font: bold 0.875rem system-ui} r {font-size: 1re} s {font-size: 12remx}",
    b"td {padding: 1rem; border-left: .25rem double; margin: 1rem}",
    # bare zero
    b"p {margin: 0} q {padding: 0} r {border: 0} s {left: 0; top: -0} t {line-height: 0}",
    b"p {margin: 0 auto} q {margin: 00 .0 0.0 -0} r {font-size: 0} s {text-indent: 0; width: 0; height: 0}",
    b"p {margin: 0.0.5} q {border-width: 0 1px} r {border: 0 none} s {outline: 0}",
    # unitless line heights
    b"p {line-height: 1.5} q {line-height: 2} r {line-height: .8} s {line-height: 1.} t {line-height: 1.2.3}",
    b"p {line-height: -1.5} q {line-height: 1.5x} r {font: 12pt/1.5 Arial} s {font: 10px/0 a}",
    # em margins and their base
    b"h1 {font-size: 2em; margin: .67em 0} h2 {font-size: 1.5em; margin: .83em 0}",
    b"p {margin-top: 1em} q {font-size: 150%; margin: 1em 2em} r {font-size: large; margin-left: 1em}",
    b"p {font-size: LARGE; margin: 1em 0} q {font-size: 1.25rem; margin-bottom: 1em} r {font-size: 0pt; margin: 2em 1em}",
    b"p {font-size: -12pt; margin: 1em 2pt} q {font-size: 0em; margin: 1em 0} r {font-size: 12; margin: 1em 0}",
    b"p {font-size: 0.001em; margin: 1em 2em} q {font-size: 1.3333em; margin: 1em 0} r {font-size: 33.3%; margin: 3em 0}",
    b"td {font-size: 2em; margin: 1em} th {margin: 1em 2em} p {margin: -1em 1em}",
    # colours with alpha, hsl(), transparent
    b"p {color: rgba(0,0,0,.85)} q {color: rgba(0, 0, 0, 0.5)} r {color: rgba(0,0,0,50%)} s {color: rgba(0,0,0,1.5)}",
    b"p {color: rgba(0,0,0,0)} q {color: rgba(255,0,0)} r {color: rgb(255,0,0,.5)} s {color: rgba(0,0,0,)}",
    b"p {color: rgba(0,0,0, x)} q {color: rgb(0 0 0 / .5)} r {color: rgba(0,0,0 / .5)} s {color: rgba(10%,20%,30%,.3)}",
    b"p {color: hsl(-30, 100%, 50%)} q {color: hsl(390, 100%, 50%)} r {color: hsl(120deg,100%,25%)} s {color: HSL(0,0%,50%)}",
    b"p {color: hsla(210, 50%, 40%, .5)} q {color: hsl(0 100% 50%)} r {color: hsl(0,100,50%)} s {color: hslx}",
    b"p {color: hsl(30.5DEG, 150%, -5%)} q {color: hsl( 60 , 100% , 50% , 20% )} r {color: hsl(-0.5,1%,99.5%)}",
    b"p {color: #0000} q {color: #12345678} r {color: #fff8} s {color: #ABCDEF00} t {color: #abcde}",
    b"p {color: red; color: transparent} q {background: red; background: transparent} r {color: Transparent}",
    b"p {background: rgba(0,0,0,.5) url(x.png)} q {background: url(a b.png) hsl(0,0%,50%)}",
    b"p {border: 1px solid rgba(0, 0, 0, .1)} q {border-top: 2px dashed hsla(0, 0%, 0%, .2)}",
    b"p {border: 1px solid rgba(0, 0} q {border-bottom: thin (a b) solid} r {margin: calc(1px + 2px) 3px}",
    b"td {background-color: rgba(0,128,0,.25); padding: 1pt} th {background-color: transparent; padding: 1pt}",
    # font stacks
    b"body {font-family: -apple-system, BlinkMacSystemFont, 'Segoe UI', Helvetica, Arial, sans-serif}",
    b"p {font-family: system-ui} q {font-family: ui-monospace, SFMono-Regular} r {font-family: ui-serif}",
    b"p {font-family: ui-sans-serif} q {font-family: ui-rounded} r {font-family: System-UI} s {font-family: blinkmacsystemfont}",
    b"p {font: 14px/1.5 -apple-system, sans-serif} q {font: italic 1rem ui-monospace}",
    b"p {font: 12px rgba(0, 0 0) Arial} q {font: bold calc(1em + 2px)/1.2 Arial} r {font: 12px (a b}",
]


def _chain(count, block=":root"):
    """count custom properties, each naming the next, the last one a colour."""
    names = ["--k%d" % i for i in range(1, count + 1)]
    props = ["%s: var(%s)" % (a, b) for a, b in zip(names, names[1:])] + ["%s: red" % names[-1]]
    if block == ":root":
        return (":root {%s} p {color: var(--k1)}" % "; ".join(props)).encode()
    # in the block that uses them, the last one first
    return ("%s {color: var(--k1); %s}" % (block, "; ".join(reversed(props)))).encode()


def _fallbacks(count):
    """A written value of count references nested in each other's fallbacks."""
    return b"p {color: " + b"var(--u, " * count + b"red" + b")" * count + b"}"


def _doubling(levels):
    """Each property twice the one before: a result of 2**levels bytes."""
    props = ["--d0: x"] + ["--d%d: var(--d%d)var(--d%d)" % (i, i - 1, i - 1) for i in range(1, levels + 1)]
    return (":root {%s} p {font-family: var(--d%d)}" % ("; ".join(props), levels)).encode()


# 8190 bytes of references that all give nothing: eight uses replace 65520 bytes.
_EMPTY_8190 = b"var(--n,)" * 910

# Custom properties and var(): the rule's own block, the root rules, fallbacks,
# nesting, the limits, and letter case.
HAND_WRITTEN += [
    # today's frameworks
    b":root { --bs-body-font-family: system-ui, -apple-system, 'Segoe UI'; --bs-body-color: #212529;"
    b" --bs-body-bg: #fff } body { font-family: var(--bs-body-font-family); color: var(--bs-body-color);"
    b" background-color: var(--bs-body-bg) }",
    b".text-black { --tw-text-opacity: 1; color: rgba(0, 0, 0, var(--tw-text-opacity)) }"
    b" .bg-x { --tw-bg-opacity: .5; background-color: rgb(59 130 246 / var(--tw-bg-opacity)) }",
    # the rule's own block, also after the use; the own one before the root one
    b"p { color: var(--c); --c: blue } q { --c: green; color: var(--c) }",
    b":root {--a: red} p {--a: blue; color: var(--a)} q {color: var(--a)}",
    b":root {--a: var(--b); --b: red} p {--b: blue; color: var(--a)} q {color: var(--a)}",
    b":root {--a: red; color: var(--a); background-color: var(--b)} :root {--a: blue; --b: green}",
    # which rules are root rules
    b"html {--a: red} body {--b: 12pt} * {--c: bold} p {color: var(--a); font-size: var(--b); font-weight: var(--c)}",
    b":ROOT {--a: red} HTML {--b: blue} Body {--c: green} p {color: var(--a); background-color: var(--b)} q {color: var(--c)}",
    b":root, .dark {--a: red} .x, html {--b: blue} p {color: var(--a); background-color: var(--b)}",
    b"html body {--a: red} :root.dark {--b: red} .x {--c: red} p {color: var(--a); background-color: var(--b); border-color: var(--c)}",
    b" * , p {--a: red} q {color: var(--a)}", b":root{--a:red}:root{--a:blue}p{color:var(--a)}:root{--a:green}",
    b":root {--c: red} @media print { :root {--c: blue} } p {color: var(--c)}",
    b"@media print { :root {--c: blue} } p {color: var(--c)} @supports (x) { html {--d: red} } q {color: var(--d, green)}",
    # nested fallbacks, empty fallbacks, undefined names
    b"p {color: var(--a, var(--b, red))} q {--b: blue; color: var(--a, var(--b, red))} r {--a: green; color: var(--a, var(--b))}",
    b"p {color: var(--x,)} q {margin: 1pt var(--x,)} r {color: var(--x, )red} s {color: var(--x, ) }",
    b"p {color: var(--nope)} q {color: red; color: var(--nope)} r {color: var(--nope, var(--none))}",
    b"p {font-family: var(--f, 'A B', serif)} q {color: var(--f, rgb(1,2,3))} r {color: var(--a(x), red)}",
    b"p {color: var()} q {color: var(,red)} r {color: var( , red)} s {color: var(var(--a), red)}",
    # loops, and loops that are never reached
    b":root {--a: var(--b); --b: var(--a)} p {color: var(--a)} q {background: var(--a, red)} r {color: var(--b, red)}",
    b"p {--a: var(--a); color: var(--a)} q {--a: var(--a, red); color: var(--a)} r {--a: red; color: var(--a, var(--a))}",
    b":root {--ok: red; --l: var(--l)} p {color: var(--ok, var(--l))} q {color: var(--l, red)}",
    # CSS-wide keywords after the substitution
    b":root {--i: inherit; --j: INITIAL; --k: revert-layer} p {color: red; color: var(--i)} q {font-size: var(--j)}"
    b" r {font-weight: var(--k); font-style: var(--u, unset)} s {color: var(--i) blue}",
    # inside functions and shorthands
    b":root {--rgb: 255, 0, 0; --o: .5; --h: 120; --s: 100%} p {color: rgba(var(--rgb), var(--o))}"
    b" q {color: hsl(var(--h), var(--s), 25%)} r {background: url(x.png) rgba(var(--rgb))}",
    b":root {--line: #ccc; --font: bold 12pt/1.5 Georgia; --m: 1pt 2pt} p {border: 1px solid var(--line);"
    b" font: var(--font); margin: var(--m) 3pt} q {border-bottom: var(--w, 2px) var(--st, double) var(--line)}",
    b":root {--face: 'Segoe UI', Arial; --mono: ui-monospace} p {font-family: var(--face)} q {font-family: var(--none, Georgia), serif}"
    b" r {font: italic 1rem var(--mono)} s {font-family: \"var(--face)\"}",
    b":root {--d: none; --p: 2pt} p {display: var(--d); color: red} td {padding: var(--p)} th {vertical-align: var(--va, middle)}",
    # letter case: names are case-sensitive, "var(" is not
    b":root {--Main: red; --main: blue} p {color: var(--Main)} q {color: VAR(--main)} r {color: var(--MAIN)} s {color: Var( --main )}",
    b":root {--a: red} p {font-family: xvar(--a)} q {font-family: var (--a)} r {font-family: v-var(--a)-x}",
    # no cascade between rules with the same selector
    b"p {--x: red} p {color: var(--x)} p {color: var(--x, blue)}",
    # how custom property items are read
    b":root {--e: ; --f:!important; --g: red !important; --h: red ; --i: a:b} p {color: var(--e, red)} q {color: var(--f, blue)}"
    b" r {color: var(--g)} s {color: var(--h)} t {font-family: var(--i)}",
    b"p {--a_b: red; color: var(--a_b)} q {--a_b: red; color: var(--ab)} r {- -x: red; color: var(--x)} s {---: red; color: var(---)}",
    b"p {--: blue; color: var(--)} q {*--x: red; color: var(*--x, green)} r {--x\xe9: red; color: var(--x)}",
    b":root {--" + b"n" * 100 + b": red} p {color: var(--" + b"n" * 100 + b")}",
    b":root {--a: red} p {color: var(--a) !important} q {color: var(--x, red !important)} r {color: var(--a} s {color: var(--b, blue}",
    b":root {--a: red} p {color: var(--a)) } q {color: (var(--a))} r {color: var(--a,)}",
    # "var(" only once comments and control bytes are gone: no root pass
    b":root {--a: red} p {color: var/**/(--a)} q {--b: blue; color: var/**/(--b)}",
    b":root {--a: red} p {color: va\x01r(--a)} q {--b: blue; color: v\tar(--b)}",
    b":root {--a: red} p {font-family: x} /* var( */",
    b":root {--a: red} p {color: var/**/(--a)} /* a comment's var( makes the root pass */",
    # root selectors once comments and control bytes are gone; lists split as for records
    b":ro/**/ot {--a: red} :ro\x01ot {--b: blue} :root/* x */ {--c: green} p {color: var(--a); background-color: var(--b)}"
    b" q {color: var(--c)}",
    b"b(c, :root {--a: red} a), :root {--b: blue} p {color: var(--a, green); background-color: var(--b)}",
    # the result is trimmed before font-family looks at its first byte
    b"p {font-family: var(--x,) 'A B' C} q {font-family: var(--x,)'A B' C}",
    b"p {_--x: red; color: var(--x)} q {-\x80-y: red; color: var(--y)} r {--z\x80: red; color: var(--z)}",
    # a "var(" that only the substitution puts together
    b":root {--v: va} p {font-family: var(--v)r(x)} q {font-family: var(--u, va)r(--v)}",
    # nesting: a chain of 16 properties resolves, one of 17 does not
    _chain(15), _chain(16), _chain(17), _chain(18), _chain(16, "p"), _chain(17, "p"), _chain(16, "body"),
    _fallbacks(15), _fallbacks(16), _fallbacks(17),
    # the result limit: 8192 bytes before trimming
    b":root {--w: " + b"W" * 8192 + b"} p {font-family: var(--w)} q {font-family: var(--w)x}",
    b":root {--w: " + b"W" * 8192 + b"} p {font-family: var(--w) }",
    # a custom property's value loses its trailing spaces where it is read
    b":root {--h: a ; --g: a !x; --w: " + b"W" * 8192 + b" } p {font-family: var(--h)b} q {font-family: var(--g)b}"
    b" r {font-family: var(--w)}",
    b":root {--w: " + b"W" * 8191 + b"} p {font-family: var(--w) } q {font-family: x var(--w)}",
    b":root {--w: " + b"W" * 4096 + b"} p {font-family: var(--w)var(--w)} q {font-family: var(--w)var(--w)x}",
    # the work bound: 65536 bytes of replaced text
    b":root {--z: " + _EMPTY_8190 + b"; --y: rgba(255,0,0,1.)} p {color: var(--y)" + b" var(--z)" * 8 + b"}",
    b":root {--z: " + _EMPTY_8190 + b"; --y: rgba(255,0,0,1.0)} p {color: var(--y)" + b" var(--z)" * 8 + b"}",
    _doubling(10), _doubling(11), _doubling(12), _doubling(13), _doubling(14),
    # a fallback counts as much as a property value: eight uses of --z replace
    # 65456 bytes (m = 454) or 65600 (m = 455), fallbacks included
    b":root {--z: var(--u, " + b"var(--n,)" * 454 + b")} p {color: red" + b" var(--z)" * 8 + b"}",
    b":root {--z: var(--u, " + b"var(--n,)" * 455 + b")} p {color: red" + b" var(--z)" * 8 + b"}",
]


def _number(rng):
    return rng.choice(["12", "0", "1.5", ".5", "-1.5", "-3", "10", "100", "2.54", "1.2.3",
                       "-0", "0.0", ".0", "00", "0.", "0.0.5",
                       "+3", "0.04", "7", "150", "99999", "-", ".", "1e3", str(rng.randint(0, 2000)),
                       "%d.%d" % (rng.randint(0, 99), rng.randint(0, 99))])


def _length(rng):
    unit = rng.choice(["pt", "px", "em", "cm", "mm", "pc", "in", "%", "ex", "PX", "", " pt", "Pt", "pxx",
                       "rem", "rem", "REM", "Rem", "re", "remx", "r"])
    return _number(rng) + unit


def _colour(rng):
    return rng.choice([
        "#%06x" % rng.randint(0, 0xFFFFFF), "#%03X" % rng.randint(0, 0xFFF), "#ggg", "#abcd",
        rng.choice(list(COLOR_NAMES)).decode(), "Red", "RED", "transparent",
        "rgb(%d,%d,%d)" % (rng.randint(0, 300), rng.randint(0, 255), rng.randint(0, 255)),
        "rgb(%d%%, %d%%, %d%%)" % (rng.randint(0, 100), rng.randint(0, 100), rng.randint(0, 100)),
        "rgb(%d.%d%%,%d,%d)" % (rng.randint(0, 100), rng.randint(0, 9), rng.randint(0, 100), rng.randint(0, 100)),
        "rgba(1,2,3,.5)", "rgb(1 2 3)", "invert", _alpha_colour(rng), _alpha_colour(rng)])


def _fraction(rng):
    return rng.choice(["0", "1", ".5", "0.5", "1.5", ".85", "0.1", "2", ".", "", "x", "-.5", "1.",
                       "%d" % rng.randint(0, 100), "%d.%d" % (rng.randint(0, 1), rng.randint(0, 999))])


def _alpha(rng):
    return rng.choice(["", "", ",", ", ", " ,"]) + _fraction(rng) + rng.choice(["", "", "%", " %"])


def _alpha_colour(rng):
    """Colours with an alpha, hsl() and transparent, mostly well formed."""
    good = rng.random() < 0.7

    def sep():
        return rng.choice([",", ", ", " ,", " , ", ",  "] + ([] if good else [" ", " / ", ""]))

    def fraction():
        if good:
            return rng.choice(["0", "1", ".5", "0.5", ".85", "0.1", "2", "1.5", "0.25",
                               "%d" % rng.randint(0, 100), "0.%d" % rng.randint(0, 999)])
        return _fraction(rng)
    kind = rng.randint(0, 7)
    if kind == 0:
        return "#" + "".join(rng.choice("0123456789abcdefABCDEF") for _ in range(rng.choice((4, 8, 4, 8, 3, 6))))
    if kind == 1:
        return rng.choice(["transparent", "Transparent", "TRANSPARENT", "#0000", "#00000000", "#fff0",
                           "#ffffff80", "#12345678", "#000f", "#zzzz", "#12345g78"])
    if kind in (2, 3):
        comps = [str(rng.randint(0, 300)) for _ in range(3)]
        if rng.random() < 0.2:
            comps = ["%d%%" % rng.randint(0, 120) for _ in range(3)]
        text = rng.choice(["rgba(", "rgb(", "rgba( "]) + sep().join(comps)
        if rng.random() < 0.8:
            text += sep() + fraction() + rng.choice(["", "", "%"])
        return text + rng.choice([")", ")", "", " )"] if good else [")", "", " )", "x", ", 1)"])
    hue = rng.choice([str(rng.randint(-720, 720)), "%d.%d" % (rng.randint(-400, 400), rng.randint(0, 9)),
                      "0", "-30", "390", "-0", ".5", "-.5"] + ([] if good else ["x", "+30", "-", "1e2"]))
    hue += rng.choice(["", "", "deg", "DEG", "Deg"] + ([] if good else ["turn", "rad"]))

    def pct():
        return rng.choice(["%d%%" % rng.randint(0, 120), "%d.%d%%" % (rng.randint(0, 100), rng.randint(0, 9)),
                           "0%", "100%", ".5%"] + ([] if good else ["50", "-5%", "%", "5.%"]))
    start = rng.choice(["hsl(", "hsla(", "hsl( ", "hsla(  "] + ([] if good else ["HSL(", "hsla (", "hsl", "hslx("]))
    text = start + hue + sep() + pct() + sep() + pct()
    if rng.random() < 0.6:
        text += sep() + fraction() + rng.choice(["", "", "%"])
    return text + rng.choice([")", ")", ""] + ([] if good else ["x", " )x"]))


def _keyword(rng):
    return rng.choice(KEYWORDS)


def _family(rng):
    return rng.choice(["Arial", "'Times New Roman', serif", "\"Courier New\"", "serif", "sans-serif",
                       "monospace", "Verdana, sans-serif", "'a, b'", "Caf\xe9", "Helvetica Neue",
                       "'Acad\xe9mie Sans'", "inherit", "var(--face)", "Arial !important",
                       "1rem/1.5 Georgia", "large Arial", "LARGE Arial", ".8rem Georgia",
                       "system-ui, -apple-system, 'Segoe UI', Roboto", "-apple-system, BlinkMacSystemFont",
                       "BlinkMacSystemFont", "ui-monospace, SFMono-Regular, monospace", "ui-serif", "ui-rounded",
                       "ui-sans-serif", "'system-ui'", "System-Ui", "blinkmacsystemfont", " -apple-system",
                       "X" * rng.randint(30, 40)])


_DISPLAYS = ["inline-block", "inline-flex", "inline-grid", "flex", "grid", "flow-root", "Inline-Block",
             "FLEX", "Grid", "INLINE-flex", "inline", "block", "Block", "table-cell", "none", "contents",
             "list-item", "inline-table", "flow-root list-item"]


def _specific(rng, prop):
    """Values that today's sheets give these properties, or None."""
    if prop == "display":
        return rng.choice(_DISPLAYS)
    if prop == "line-height":
        return rng.choice(["1.5", "1", "2", ".8", "1.25", "0", "1.", "1.2.3", "-1.5", "1.5x", "normal",
                           "%d.%d" % (rng.randint(0, 9), rng.randint(0, 999)), _length(rng)])
    if prop == "font-size":
        return rng.choice(["2em", "1.5em", ".875em", "150%", "62.5%", "1.25rem", "1rem", "small", "large",
                           "xx-large", "LARGE", "0", "0pt", "-12pt", "12", "smaller", _length(rng)])
    if prop in ("margin", "margin-top", "margin-right", "margin-bottom", "margin-left"):
        count = 1 if prop != "margin" else rng.randint(1, 4)
        return " ".join(rng.choice(["1em", ".67em", "0", "-0", "0.5em", "-1em", "1rem", "2em", "auto",
                                    "10%", "1.5rem", _length(rng)]) for _ in range(count))
    if prop in ("color", "background-color", "background", "border-color", "border-top-color"):
        return _alpha_colour(rng)
    if prop in ("border", "border-top", "border-right", "border-bottom", "border-left"):
        return " ".join(rng.sample([rng.choice(["1px", "0", ".1rem", "thin", "2px"]),
                                    rng.choice(["solid", "dashed", "none", "double"]),
                                    _alpha_colour(rng)], rng.randint(1, 3)))
    if prop == "font":
        return " ".join(filter(None, [rng.choice(["", "bold", "italic", "normal"]),
                                      rng.choice(["1rem", "14px", ".875rem", "0", "1.25rem/1.5", "12px/0",
                                                  "1rem/1.", "16px/1.2.3", "1em/2"]),
                                      _family(rng)]))
    return None


def _value(rng, prop):
    if rng.random() < 0.4:
        got = _specific(rng, prop)
        if got is not None:
            return got
    r = rng.random()
    if prop in ("margin", "padding", "border-width", "border-style", "border-color", "border",
                "border-top", "border-right", "border-bottom", "border-left", "font",
                "list-style", "background", "text-decoration"):
        parts = []
        for _ in range(rng.randint(1, 5)):
            parts.append(rng.choice([_length(rng), _colour(rng), _keyword(rng), _family(rng),
                                     "url(x.gif)", rng.choice(["thin", "medium", "thick", "solid",
                                                               "double", "dotted", "none"])]))
        return " ".join(parts)
    if prop == "font-family":
        return _family(rng)
    if r < 0.3:
        return _length(rng)
    if r < 0.5:
        return _keyword(rng)
    if r < 0.65:
        return _colour(rng)
    if r < 0.7:
        return _number(rng)
    if r < 0.75:
        return "'" + _keyword(rng) + "'"
    if r < 0.8:
        return _keyword(rng).upper()
    if r < 0.85:
        return _length(rng) + " " + _length(rng)
    return rng.choice([_keyword(rng) + " !important", "inherit", "", "a;b", "'x", "1px\t2px",
                       _length(rng) + "!important", "INITIAL ", "unset", "revert-layer",
                       "var(--x)", "calc(var(--x) + 1px)", "!", "1px ! x", "Acad\xe9mie"])


_SELECTORS = ["p", "h1", "h2", "div p", "ul > li", "a+b", ".note", "p.note", "#top", "p#x", "*",
              "td", "span", "Body", "body", " x ", "a~b", "li", "table", "P", "\xe9t\xe9", "x\x80y",
              "h1,,h2", "p#a.b", "a:hover", "a::before", "[NORMAL]", "tr td", "input[type=text]",
              "  ", ",p", "a\\b", ":is(h1, h2)", ":not(a,b) c", "a[t='x,y']", "a)", "b(c",
              ":where([a], (b, c))"]
# Subjects of today's selectors: inline elements, td and th, behind
# combinators, classes and pseudo-classes.
_MODERN_SELECTORS = ["ul > li.x", "ul li.x:hover", "a:hover", "::selection", "strong", "em", "code", "A", "Code",
              "label", "b", "i", "sub", "sup", "kbd", "abbr", "small", "pre code", "p>code", "a~span",
              "td.x", "th", "TH", "tr > td", "table td:first-child", ".markdown-body h1", "code *",
              "code_*", ":is(a, b) em", "span[title]", "a[href='x y']", "li a", ".btn", "button",
              "em::before", "label.x#y", "strong:not(.x)", "h1", "p", "td", "span", "li"]
_SELECTORS += _MODERN_SELECTORS

_PROPS = PROPERTY_NAMES + ["foo", "_height", "*zoom", "Color", "FONT-WEIGHT", "-webkit-x"]

# The properties of a framework's typical rule, so that em margins meet the
# font size they scale by, and kinds meet the properties that used to make
# cells.
_MODERN_PROPS = ["font-size", "margin", "margin-top", "margin-bottom", "margin-left", "line-height",
                 "display", "color", "background-color", "background", "border", "border-bottom",
                 "padding", "padding-left", "vertical-align", "font", "font-family", "text-indent",
                 "width", "left", "border-width", "border-left-width"]


def _modern_rule(rng):
    sels = ", ".join(rng.choice(_MODERN_SELECTORS) for _ in range(rng.randint(1, 2)))
    decls = []
    for prop in rng.sample(_MODERN_PROPS, rng.randint(1, 6)):
        value = _specific(rng, prop)
        if value is None:
            value = rng.choice([_length(rng), _number(rng), "middle", "top", "0"])
        decls.append("%s: %s" % (prop, value))
    return "%s { %s }" % (sels, "; ".join(decls))


# ------------------------------------------------------------------ var()

# Few names, so that uses meet definitions; some differ only in letter case.
_VAR_NAMES = ["--a", "--b", "--c", "--A", "--Main", "--main", "--bs-body-color", "--tw-text-opacity",
              "--face", "--line", "--font", "--m", "--rgb", "--h", "--o", "--i", "--nope",
              "--" + "long-name-" * 5]
_ROOT_SELECTORS = [":root", ":root", "html", "body", "*", ":ROOT", "HTML", "Body", " * ", ":root, .dark",
                   "html, body", ".x, *", "html body", ":root.dark", "*.x", "html > body"]
_VAR_SELECTORS = ["p", "p", "q", "h1", "td", "span", "body", "p.x", "a:hover", "li", "html", "code"]
_VAR_PROPS = ["color", "background-color", "background", "border", "border-top", "border-color", "font",
              "font-family", "font-size", "font-weight", "margin", "margin-left", "padding", "line-height",
              "display", "width", "text-align", "text-decoration", "vertical-align", "list-style"]


def _var_name(rng):
    name = rng.choice(_VAR_NAMES)
    r = rng.random()
    if r < 0.05:
        return name.upper()
    if r < 0.08:
        return name + "x"
    return name


def _var_ref(rng, depth=0):
    """A var() reference, perhaps with a fallback that refers again."""
    head = rng.choice(["var(", "var(", "var(", "VAR(", "Var(", "var( ", "xvar("])
    name = _var_name(rng)
    r = rng.random()
    if r < 0.4:
        tail = ""
    elif r < 0.5:
        tail = rng.choice([",", ", ", ",  "])  # an empty fallback
    elif r < 0.75 and depth < 3:
        tail = ", " + _var_ref(rng, depth + 1)
    else:
        tail = ", " + _var_plain(rng)
    close = ")" if rng.random() > 0.03 else ""
    return head + name + rng.choice(["", "", " "]) + tail + close


def _var_plain(rng):
    """A text without references that a custom property or a fallback holds."""
    return rng.choice([
        _colour(rng), _alpha_colour(rng), _length(rng), _family(rng).replace("var(--face)", "Georgia"),
        _keyword(rng), "%d, %d, %d" % (rng.randint(0, 255), rng.randint(0, 255), rng.randint(0, 255)),
        "0, 0, 0", rng.choice(["1", ".5", "0", "120", "100%", "50%", "120, 100%"]),
        rng.choice(["inherit", "INITIAL", "unset", "revert", "revert-layer", "Inherit "]),
        "bold 12pt/1.5 Georgia", "1px solid", "1px solid red", "solid", "1pt 2pt", "0 auto",
        rng.choice(["red !important", "!x", "a;b", "'x", "(a, b)", ")", "a:b", "#ff0000 "])])


def _var_text(rng, prop=None):
    """A value with references, in the shapes today's sheets give them."""
    ref = lambda: _var_ref(rng)  # noqa: E731
    if prop in ("color", "background-color", "background", "border-color"):
        return rng.choice([ref(), ref(), "rgba(%s, %s)" % (ref(), ref()), "rgba(0, 0, 0, %s)" % ref(),
                           "hsl(%s, %s, 50%%)" % (ref(), ref()), "rgb(%s)" % ref(),
                           "url(x.png) %s" % ref(), ref() + " " + ref()])
    if prop in ("border", "border-top"):
        return rng.choice(["1px solid " + ref(), ref() + " " + ref(), ref(), "%s %s %s" % (ref(), ref(), ref())])
    if prop == "font":
        return rng.choice([ref(), "bold %s %s" % (ref(), ref()), "italic 1rem " + ref()])
    if prop == "font-family":
        return rng.choice([ref(), ref() + ", serif", "'x' " + ref(), "\"%s\"" % ref()])
    if prop in ("margin", "padding"):
        return " ".join(rng.choice([ref(), _length(rng)]) for _ in range(rng.randint(1, 4)))
    return rng.choice([ref(), ref(), "calc(%s + 1px)" % ref(), ref() + " " + _length(rng)])


def _custom_value(rng, names):
    """The value of a custom property: plain, or with references to names."""
    r = rng.random()
    if r < 0.55:
        return _var_plain(rng)
    if r < 0.85:
        return _var_text(rng, rng.choice(_VAR_PROPS))
    if r < 0.95 and names:
        # a loop back to a name defined before, or to itself
        return "var(%s)" % rng.choice(names) + rng.choice(["", " var(%s)" % rng.choice(names)])
    return rng.choice(["", " ", "!important", "  !x"])  # kept as nothing


def _custom_props(rng, count):
    names = []
    out = []
    for _ in range(count):
        name = _var_name(rng)
        out.append("%s:%s%s" % (name, rng.choice([" ", "", "  "]), _custom_value(rng, names)))
        names.append(name)
    return out


def _var_chain(rng):
    """Custom properties that name each other, 14 to 18 deep, in any order,
    the last one a plain value; and the name of the first."""
    count = rng.randint(14, 18)
    prefix = "--" + rng.choice(["k", "K", "chain-"])
    names = ["%s%d" % (prefix, i) for i in range(count)]
    props = ["%s: %s" % (a, rng.choice(["var(%s)", "VAR( %s )", "var(%s, blue)", "var(%s,)"]) % b)
             for a, b in zip(names, names[1:])]
    props.append("%s: %s" % (names[-1], _var_plain(rng)))
    if rng.random() < 0.5:
        props.reverse()
    elif rng.random() < 0.5:
        rng.shuffle(props)
    return props, names[0]


def _var_big(rng):
    """Custom properties near the result limit and the work bound."""
    kind = rng.randint(0, 2)
    if kind == 0:
        size = rng.choice([4095, 4096, 4097, 8191, 8192, 8193])
        return ["--big: " + "W" * size], rng.choice(["var(--big)", "var(--big) ", "var(--big)var(--big)",
                                                      "x var(--big)", "var(--nope, var(--big))"])
    if kind == 1:
        count = rng.randint(905, 912)
        uses = rng.randint(7, 9)
        return (["--z: " + "var(--n,)" * count, "--y: red"],
                "var(--y)" + " var(--z)" * uses)
    levels = rng.randint(9, 14)
    props = ["--d0: " + rng.choice(["x", "xy", "W"])]
    props += ["--d%d: var(--d%d)var(--d%d)" % (i, i - 1, i - 1) for i in range(1, levels + 1)]
    return props, "var(--d%d)" % levels


def _var_rule(rng, selectors):
    """A rule that uses variables and perhaps defines its own, before and
    after their use."""
    decls = []
    for _ in range(rng.randint(1, 5)):
        prop = rng.choice(_VAR_PROPS)
        if rng.random() < 0.05:
            prop = prop.upper()
        decls.append("%s: %s" % (prop, _var_text(rng, prop) if rng.random() < 0.8 else _value(rng, prop)))
    if rng.random() < 0.5:
        for prop in _custom_props(rng, rng.randint(1, 3)):
            decls.insert(rng.randint(0, len(decls)), prop)
    return "%s {%s}" % (selectors, rng.choice([";", "; ", ";\n  "]).join(decls))


def _root_rule(rng):
    decls = _custom_props(rng, rng.randint(1, 6))
    if rng.random() < 0.2:
        decls.append("color: " + _var_text(rng, "color"))
    return "%s {%s}" % (rng.choice(_ROOT_SELECTORS), "; ".join(decls))


def random_var_css(rng):
    """A sheet that keeps values in custom properties: root rules, rules
    with their own, overrides in @media, chains, loops and big values."""
    out = []
    for _ in range(rng.randint(2, 9)):
        r = rng.random()
        if r < 0.25:
            out.append(_root_rule(rng))
        elif r < 0.32:
            out.append("@media %s { %s }" % (rng.choice(["print", "(min-width: 1px)"]), _root_rule(rng)))
        elif r < 0.4:
            props, first = _var_chain(rng)
            use = "color: var(%s)" % first
            if rng.random() < 0.5:
                out.append("%s {%s}" % (rng.choice([":root", "html", "*"]), "; ".join(props)))
                out.append("%s {%s}" % (rng.choice(_VAR_SELECTORS), use))
            else:
                props.insert(rng.randint(0, len(props)), use)
                out.append("%s {%s}" % (rng.choice(_VAR_SELECTORS), "; ".join(props)))
        elif r < 0.45:
            props, use = _var_big(rng)
            prop = rng.choice(["font-family", "color", "margin"])
            if rng.random() < 0.5:
                out.append(":root {%s}" % "; ".join(props))
                out.append("p {%s: %s}" % (prop, use))
            else:
                out.append("p {%s: %s; %s}" % (prop, use, "; ".join(props)))
        elif r < 0.85:
            out.append(_var_rule(rng, ", ".join(rng.choice(_VAR_SELECTORS) for _ in range(rng.randint(1, 2)))))
        else:
            out.append(_modern_rule(rng))
    return rng.choice(["\n", " ", ""]).join(out).encode("latin-1")


def random_css(rng):
    out = []
    for _ in range(rng.randint(1, 8)):
        r = rng.random()
        if r < 0.08:
            out.append(rng.choice(["@import url(x.css);", "@charset \"utf-8\";", "@media print {",
                                   "@font-face { font-family: x }", "@page { margin: 1in }",
                                   "@media a { p { color: red } q { color: blue } }",
                                   "@media a { @supports b { p{x:y} } }", "@media x { /* } */ p{}",
                                   "@x }", "@supports (a:b) { p { content: '}' } }"]))
            continue
        if r < 0.12:
            out.append(rng.choice(["}", ";", "{", "/*", "*/", "<!--", "-->", "\x01", "\x7f", "\t\n",
                                   "\xff", "\x80\x9d", ";;", "} }"]))
            continue
        if r < 0.4:
            out.append(_modern_rule(rng))
            continue
        if r < 0.45:
            out.append(_root_rule(rng) if rng.random() < 0.4 else _var_rule(rng, rng.choice(_SELECTORS)))
            continue
        sels = ", ".join(rng.choice(_SELECTORS) for _ in range(rng.randint(1, 3)))
        decls = []
        for _ in range(rng.randint(0, 6)):
            prop = rng.choice(_PROPS)
            if rng.random() < 0.05:
                prop = prop.upper()
            decls.append("%s%s:%s%s" % (prop, rng.choice(["", " "]), rng.choice(["", " ", "  "]),
                                        _value(rng, prop.lower())))
        body = rng.choice([";", "; ", ";\n  ", " ; "]).join(decls)
        if rng.random() < 0.2:
            body = rng.choice(["/* c */ ", "/**/", "\n"]) + body + rng.choice(["", ";", " /* e */"])
        close = "}" if rng.random() > 0.03 else ""
        out.append("%s%s{%s%s%s" % (sels, rng.choice([" ", "", "\n"]), rng.choice([" ", "", "\n\t"]), body, close))
    text = rng.choice(["\n", " ", "", "\r\n"]).join(out)
    return text.encode("latin-1")


def utf16(text, big_endian):
    units = [0xFEFF] + codepage.bytes_to_units(text)
    data = bytearray()
    for u in units:
        data += bytes((u >> 8, u & 0xFF)) if big_endian else bytes((u & 0xFF, u >> 8))
    return bytes(data)


def utf16_units(units, big_endian):
    data = bytearray()
    for u in [0xFEFF] + units:
        data += bytes((u >> 8, u & 0xFF)) if big_endian else bytes((u & 0xFF, u >> 8))
    return bytes(data)


def random_utf16_units(rng):
    """Random CSS as UTF-16 units, sprinkled with characters the code page
    lacks, surrogate pairs and lone surrogates."""
    units = codepage.bytes_to_units(random_css(rng))
    out = []
    for u in units:
        if rng.random() < 0.05:
            out.append(rng.choice([0x4E2D, 0x0100, 0x20AC, 0x0081, 0xD800, 0xDC00, 0xFFFD, 0x00A0,
                                   0x2603, 0xFEFF, 0xFFFE]))
            if rng.random() < 0.3:
                out += [0xD83D, 0xDE00]
        out.append(u)
    return [u for u in out if u != 0]


# ------------------------------------------------------------------ export

def export_block(records, layout="section", version=1000, style_table_size=None, gaps=(34, 0, 0),
                 rng=None):
    """Wraps records (bytes) into an export input block."""
    head = bytearray(EXPORT_HEADER.SIZE)

    def header(sections, tables):
        struct.pack_into("<H", head, EXPORT_HEADER.VERSION, version)
        struct.pack_into("<H", head, EXPORT_HEADER.SECTION_COUNT, sections)
        struct.pack_into("<I", head, EXPORT_HEADER.SECTION_OFFSET, EXPORT_HEADER.SIZE)
        struct.pack_into("<H", head, EXPORT_HEADER.TABLE_COUNT, len(tables))
        struct.pack_into("<I", head, EXPORT_HEADER.TABLE_OFFSET, EXPORT_HEADER.SIZE if tables else 0)

    def section(name, body_bytes):
        units = name.encode("utf-16-le")
        out = bytearray(SECTION.NAME + len(units) + 2 + 4)
        struct.pack_into("<H", out, SECTION.NAME_UNITS, len(name))
        struct.pack_into("<H", out, SECTION.TYPE, SECTION.REQUIRED_TYPE)
        out[SECTION.NAME:SECTION.NAME + len(units)] = units
        struct.pack_into("<I", out, len(out) - 4, len(body_bytes))
        return bytes(out) + body_bytes

    body = bytearray()
    if layout == "section":
        header(1, ())
        body += section("Doc", b"S" * 10)
    elif layout == "sections":
        header(2, ())
        for nm, ln in (("A", 0), ("Styles", 7)):
            body += section(nm, b"x" * ln)
    else:
        header(5, (4, 0))
        for ln in (4, 0):
            t = bytearray(TABLE.HEAD_SIZE)
            struct.pack_into("<I", t, TABLE.BODY_LENGTH, ln)
            body += t + b"t" * ln
    a, b, c = gaps
    start = STYLE_TABLE.LENGTHS_START
    assert start + a + b + c >= STYLE_TABLE.HEAD_SIZE, "records must not overlap the table head"
    table = bytearray(start + a + b + c)
    struct.pack_into("<H", table, STYLE_TABLE.LENGTH_8, a)
    struct.pack_into("<H", table, STYLE_TABLE.LENGTH_36, b)
    struct.pack_into("<H", table, STYLE_TABLE.LENGTH_38, c)
    struct.pack_into("<H", table, STYLE_TABLE.STYLE_COUNT, len(records))
    recs = b"".join(records)
    total = start + a + b + c + len(recs)
    struct.pack_into("<I", table, STYLE_TABLE.TABLE_SIZE,
                     total if style_table_size is None else style_table_size)
    return bytes(head) + bytes(body) + table + recs


def make_record(name_units, fields, extra=b"", name_length=None):
    fixed = bytearray(RECORD.FIXED_SIZE)
    for off, fmt, v in fields:
        struct.pack_into(fmt, fixed, off, v)
    name = codepage.units_to_le(name_units + [0])
    if name_length is None:
        name_length = len(name)
    if name_length > len(name):
        name = name + bytes(name_length - len(name))
    struct.pack_into("<H", fixed, RECORD.NAME_LENGTH, name_length)
    struct.pack_into("<I", fixed, RECORD.RECORD_SIZE, RECORD.FIXED_SIZE + len(name) + len(extra))
    return bytes(fixed) + name + extra


_NAMES = ["Normal", "[NORMAL]", "[Normal]", "Body", "body", "BODY", "Bodyx", "body2", "My Style",
          "a.b", "50%", "Heading 1", "p", "h1", "\xe9t\xe9", "\u4e2d\u6587", "\U0001F600x", "  ",
          "", "Caf\u00e9 \u20ac", "x\u0081y", "Style  Two", "\ud800z",
          # names whose element import reads as inline: "display: block" keeps them paragraphs
          "code", "A", "Strong", "label", "span.x", "p code", "p\tem", "ul > li", "a:hover", "code *",
          "td", "kbd+samp", "em b"]
_BAD_NAMES = ["x#y", "a/b", "a{b", "c}", "@x", "back\\slash"]


def random_record(rng, count):
    if rng.random() < 0.015:
        name = rng.choice(_BAD_NAMES)
    elif rng.random() < 0.3:
        name = "".join(rng.choice("abcXYZ _-.%\xe9\u20ac\u4e2d") for _ in range(rng.randint(1, 12)))
    else:
        name = rng.choice(_NAMES)
    units = codepage.text_to_units(name)
    name_length = None
    r = rng.random()
    if r < 0.05:
        name_length = rng.randint(0, 2 * len(units) + 1)
    elif r < 0.1:
        name_length = 2 * len(units) + 2 + rng.randint(1, 6)
    face = rng.choice([b"Arial", b"Times New Roman", b"'Quoted'", b"\"Dq\"", b"F" * 32, b"", b"Caf\xe9",
                       b"'", b"Arial\0junk", b"Bob's Font", b"O'Neil \"Q\"", b"12\" Ruler"])

    def pick(*xs):
        return rng.choice(xs)

    fields = [
        (RECORD.STYLE_TYPE, "<H", pick(1, 1, 1, 2, 2, 0, 3)),
        (RECORD.BASE_STYLE, "<H", pick(0, 0, 1, 2, 3, rng.randint(0, count + 2))),
        (RECORD.FONT_HEIGHT, "<h", pick(0, -240, -200, -1, rng.randint(-32768, 32767))),
        (RECORD.FONT_WEIGHT, "<H", pick(0, 400, 700, 600, 1)),
        (RECORD.ITALIC, "<B", pick(0, 1, 2)), (RECORD.UNDERLINE, "<B", pick(0, 1)), (RECORD.STRIKE_OUT, "<B", pick(0, 1)),
        (RECORD.TEXT_COLOR, "<I", pick(0x40000000, 0xFF, 0, rng.randint(0, 0xFFFFFF), 0x12345678, 0x80000000)),
        (RECORD.BACK_COLOR, "<I", pick(0x50000000, 0x80000000, 0x00FF00, rng.randint(0, 0xFFFFFF), 0x01000000)),
        (RECORD.PARA_FORMAT, "<H", pick(0, 0x20, 0x4000, 0x8019, rng.randint(0, 0xFFFF))),
        (RECORD.LEFT_INDENT, "<h", pick(0, 360, -360, rng.randint(-32768, 32767))),
        (RECORD.RIGHT_INDENT, "<h", pick(0, 100, rng.randint(-2000, 2000))),
        (RECORD.FIRST_INDENT, "<h", pick(0, -360, 360, rng.randint(-2000, 2000))),
        (RECORD.SPACE_BEFORE, "<h", pick(0, 240, 15, rng.randint(-2000, 2000))),
        (RECORD.SPACE_AFTER, "<h", pick(0, 120, 7, rng.randint(-2000, 2000))),
        (RECORD.LINE_SPACING, "<H", pick(0, 100, 0x8000 | 240, 0x8000, 150, rng.randint(0, 0xFFFF))),
        (RECORD.FRAME_FLAGS, "<H", pick(0, 0x2F, 0x4F, 0x24, 0x2C, rng.randint(0, 0x7F), rng.randint(0, 0xFFFF))),
        (RECORD.FRAME_WIDTH, "<H", pick(0, 1, 7, 15, 22, 23, 30, rng.randint(0, 0xFFFF))),
        (RECORD.FRAME_DISTANCE, "<H", pick(0, 30, 20, rng.randint(0, 0xFFFF))),
        (RECORD.LIST_TYPE, "<H", pick(0, 1, 2, 3, 4, 5, 6, 7, 8)),
        (RECORD.LIST_LEVEL, "<H", pick(0, 1, 2)), (RECORD.LIST_216, "<B", pick(0, 32)), (RECORD.LIST_217, "<H", pick(0, 1)),
        (RECORD.LIST_219, "<H", pick(0, 1)), (RECORD.LIST_221, "<H", pick(0, 5)), (RECORD.LIST_223, "<H", pick(0, 32)),
        (RECORD.BULLET_CHAR, "<B", pick(0xB7, 0x6F, 0x7F, 0, rng.randint(0, 255))),
        (RECORD.LIST_226, "<H", pick(0, 0xFFFF)),
        (RECORD.CHAR_VALID, "<I", pick(0, 0x1FF, 0x30, 0x80, 0x100, rng.randint(0, 0x1FF))),
        (RECORD.PARA_VALID, "<I", rng.randint(0, 0x1FFFFF)),
    ]
    fixed_face = face[:32]
    fields.append((RECORD.FACE_NAME, "%ds" % len(fixed_face), fixed_face))
    face_w = codepage.units_to_le(codepage.bytes_to_units(face.split(b"\0")[0])[:32])
    fields.append((RECORD.FACE_NAME_W, "%ds" % len(face_w), face_w))
    extra = bytes(rng.randint(0, 255) for _ in range(rng.choice((0, 0, 4, 20, 24))))
    return make_record(units, fields, extra, name_length)


def random_export_block(rng):
    count = rng.randint(1, 8)
    records = [random_record(rng, count) for _ in range(count)]
    if rng.random() < 0.1:
        # Twins: a record and a copy based on it, so that every row compares equal.
        base = random_record(rng, count)
        twin = bytearray(base)
        struct.pack_into("<H", twin, RECORD.BASE_STYLE, len(records) + 1)
        records += [base, bytes(twin)]
    layout = rng.choice(["section", "sections", "tables"])
    a = rng.randint(34, 60)
    b = rng.randint(0, 6)
    c = rng.randint(0, 6)
    size = None
    if rng.random() < 0.05:
        size = rng.choice((48, 0, 49))
    return export_block(records, layout, rng.choice((900, 1000, 1500)), size, (a, b, c))
