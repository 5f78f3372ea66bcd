"""A second, independent reading of the kzcss conversions in plain Python.

The differential test runs every input through both this package and the
shared library and demands identical bytes. Nothing here calls into the
library; the package only knows the wire formats and the algorithms.
"""
