"""Reads a saved HTML log with Python's HTML parser, as any viewer would, and prints what it
found: every class rule's colour, then each span's class and text (entities decoded).
Exit status 1 when the page does not parse into that shape or a colour is not valid CSS."""
import html.parser
import re
import sys

CSS_COLOUR = re.compile(r"^#[0-9a-fA-F]{6}$")
VOID = {"meta", "link", "br", "hr", "img", "input"}
RULE = re.compile(r"([.\w]+)\s*\{\s*([\w-]+)\s*:\s*([^}]*?)\s*\}")


class LogPage(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open = []
        self.style = ""
        self.spans = []

    def handle_starttag(self, tag, attrs):
        if tag in VOID:
            return
        self.open.append(tag)
        if tag == "span":
            self.spans.append([dict(attrs).get("class", ""), ""])

    def handle_endtag(self, tag):
        if not self.open or self.open[-1] != tag:
            raise ValueError("</%s> closes %s" % (tag, self.open[-1:] or "nothing"))
        self.open.pop()

    def handle_data(self, data):
        if self.open and self.open[-1] == "style":
            self.style += data
        elif self.open and self.open[-1] == "span":
            self.spans[-1][1] += data


def main(path):
    page = LogPage()
    with open(path, encoding="utf-8") as f:
        page.feed(f.read())
    page.close()
    if page.open:
        print("unclosed: %s" % page.open)
        return 1
    rules = {}
    for selector, prop, value in RULE.findall(page.style):
        if not CSS_COLOUR.match(value):
            print("bad colour %r for %s" % (value, selector))
            return 1
        rules[selector] = value.lower()
    for selector in sorted(rules):
        print("rule %s %s" % (selector, rules[selector]))
    for cls, text in page.spans:
        if "." + cls not in rules:
            print("span class %r has no rule" % cls)
            return 1
        print("span %s %s %r" % (cls, rules["." + cls], text))
    return 0


sys.exit(main(sys.argv[1]))
