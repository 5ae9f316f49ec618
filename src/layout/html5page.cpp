#include "html5page.h"

#include "text/encoding.h"
#include "text/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>

namespace mosaica {

namespace {

// Browsers keep layout sizes in 1/64 pixel units of a 32-bit integer, so no size exceeds this.
constexpr std::int32_t MaxLayoutPixels = std::numeric_limits<std::int32_t>::max() / 64;

// The page's own style. Each frameset is a grid whose gaps are its borders; frames beyond its
// grid sit without size at its corner, where the browser puts them.
constexpr std::string_view Style
    = "html,body{margin:0;height:100%;overflow:hidden}"
      ".fs{display:grid;position:relative;min-width:0;min-height:0}"
      "main.fs{height:100%}"
      ".fs.e{background:#d0d0d0}"
      ".fs>iframe{display:block;box-sizing:border-box;width:100%;height:100%;min-width:0;"
      "min-height:0;border:0;background:#fff}"
      ".fs>.x{position:absolute;left:0;top:0;width:0;height:0}"
      ".vh{position:absolute;width:1px;height:1px;margin:0;overflow:hidden;"
      "clip-path:inset(50%);white-space:nowrap}"
      ".sep{position:absolute;z-index:1;touch-action:none;user-select:none}"
      ".sep.v{cursor:col-resize}.sep.h{cursor:row-resize}"
      ".sep:hover,.sep:focus-visible{background:#1a73e8;outline:none}"
      ".drag iframe{pointer-events:none}";

// The layout script. It runs before the body exists and keeps what it needs of the document
// then, because a named iframe hides a document property of the same name once it is there.
// While a separator is dragged it holds the pointer, and no iframe takes pointer events, since
// a frame from another site runs elsewhere and would see the moves before the capture reaches it.
// axis() is the browser's frameset rule for one row or column list; a drag adds pixel deltas on
// top of it, as the browser's frameset does, and is kept so that no pane goes below one pixel.
constexpr std::string_view Script = R"JS((function(){"use strict";
var W=window,D=document,R=D.documentElement,make=D.createElement.bind(D),M=33554431,F=[],K,
T=@DATA@;
function md(x,y,z){var p=x*y;return Number.isSafeInteger(p)&&z<67108864?Math.trunc(p/z):
Number(BigInt(x)*BigInt(y)/BigInt(z))}
function whole(v){return isNaN(v)?0:v>=M?M:v<=-M?-M:Math.floor(v)}
function wt(v){return isNaN(v)?1:Math.trunc(Math.min(Math.max(v,1),2147483647))}
function axis(g,a){a=Math.min(Math.max(a,0),M);var n=g.length;if(!n)return[a];
var s=[],L=[[],[],[]],t=[0,0,0],r=a,c,e,room;
g.forEach(function(x,i){s.push(0);L[x[0]].push(i)});
L[0].forEach(function(i){s[i]=Math.max(whole(g[i][1]),0);t[0]+=s[i]});
L[1].forEach(function(i){s[i]=Math.max(whole(g[i][1]*a/100),0);t[1]+=s[i]});
L[2].forEach(function(i){t[2]+=wt(g[i][1])});
for(c=0;c<2;c++){if(t[c]>r){room=r;L[c].forEach(function(i){s[i]=md(s[i],room,t[c]);r-=s[i]})}
else r-=t[c]}
if(L[2].length){room=r;L[2].forEach(function(i){s[i]=Math.min(md(wt(g[i][1]),room,t[2]),M);
r-=s[i]});s[L[2][L[2].length-1]]+=r;r=0}
c=L[1].length&&t[1]?1:t[0]?0:-1;
if(r&&c>=0){room=r;L[c].forEach(function(i){e=md(s[i],room,t[c]);s[i]+=e;r-=e})}
c=L[1].length?1:L[0].length?0:-1;
if(r&&c>=0){e=Math.trunc(r/L[c].length);L[c].forEach(function(i){s[i]+=e;r-=e})}
if(r)s[n-1]+=r;return s}
function sizes(x,a){var s=axis(x.g,a),ok=true,i;
for(i=0;i<s.length;i++)if(s[i]&&s[i]+x.d[i]<=0)ok=false;
if(ok)for(i=0;i<s.length;i++)s[i]+=x.d[i];else x.d.fill(0);
for(i=1;i<s.length;i++)if(x.z[i]){s[i]+=s[i-1];s[i-1]=0}
return x.s=s}
function at(s,k,b){for(var p=(k-1)*b,i=0;i<k;i++)p+=s[i];return p}
function lay(f,w,h){var c=sizes(f.c,w-(f.c.s.length-1)*f.b),r=sizes(f.r,h-(f.r.s.length-1)*f.b);
f.el.style.gridTemplateColumns=c.join("px ")+"px";f.el.style.gridTemplateRows=r.join("px ")+"px";
f.kids.forEach(function(k,j){if(k.f)j<c.length*r.length?lay(k.f,c[j%c.length],
r[Math.floor(j/c.length)]):lay(k.f,0,0)});
f.seps.forEach(function(p){var x=f[p.a],v=p.a=="c",o=at(x.s,p.k,f.b)+"px",
a=x.s[p.k-1],b=x.s[p.k];p.e.style[v?"left":"top"]=o;p.e.style[v?"top":"left"]="0";
p.e.style[v?"width":"height"]=f.b+"px";p.e.style[v?"height":"width"]="100%";
p.e.setAttribute("aria-valuenow",a+b?Math.round(100*a/(a+b)):0)})}
function all(){if(F.length)lay(F[0],R.clientWidth,R.clientHeight)}
function move(x,k,d){if(x.z[k]){x.z[k]=0;all()}var a=x.s[k-1],b=x.s[k];
d=Math.min(Math.max(d,a?1-a:0),b?b-1:0);if(d){x.d[k-1]+=d;x.d[k]-=d;all()}}
function keep(x){if(!x.d.some(Boolean)&&!x.z.some(Boolean))return x.g==x.g0?0:x.g;
var n=0;x.g0.forEach(function(e,i){if(e[0])n+=x.s[i]});
return x.g0.map(function(e,i){return e[0]?[2,n?Math.max(1,Math.round(1e4*x.s[i]/n)):1]:[0,x.s[i]]})}
function save(){try{var o=F.map(function(f){return{c:keep(f.c),r:keep(f.r)}});
if(o.some(function(p){return p.c||p.r}))localStorage.setItem(K,JSON.stringify(o));
else localStorage.removeItem(K)}catch(e){}}
function fits(g,g0){return Array.isArray(g)&&g.length==g0.length&&g.every(function(e,i){
return Array.isArray(e)&&e[0]==(g0[i][0]?2:0)&&typeof e[1]=="number"&&isFinite(e[1])&&e[1]>=0})}
function load(){try{var o=JSON.parse(localStorage.getItem(K));if(Array.isArray(o)&&o.length==F.length)
F.forEach(function(f,i){["c","r"].forEach(function(a){if(o[i]&&fits(o[i][a],f[a].g0))f[a].g=o[i][a]})})}
catch(e){}}
function sep(f,a,k){var e=make("div"),v=a=="c",x=f[a],p={e:e,a:a,k:k},grab=null,
pane=f.kids[v?k-1:(k-1)*f.c.s.length],t=pane&&(pane.el.tagName=="IFRAME"?pane.el:
pane.el.querySelector("iframe"));
function pos(ev){var r=f.el.getBoundingClientRect();return Math.floor(v?ev.clientX-r.left:ev.clientY-r.top)}
function drag(ev){if(grab!==null)move(x,k,pos(ev)-at(x.s,k,f.b)-grab)}
e.className="sep "+(v?"v":"h");e.tabIndex=0;e.setAttribute("role","separator");
e.setAttribute("aria-orientation",v?"vertical":"horizontal");e.setAttribute("aria-valuemin","0");
e.setAttribute("aria-valuemax","100");e.setAttribute("aria-label",t&&t.title||"Border");
e.addEventListener("pointerdown",function(ev){if(ev.button)return;grab=pos(ev)-at(x.s,k,f.b);
e.setPointerCapture(ev.pointerId);R.classList.add("drag")});
e.addEventListener("pointermove",drag);
e.addEventListener("pointerup",function(ev){if(grab!==null){drag(ev);grab=null;save()}
R.classList.remove("drag")});
e.addEventListener("lostpointercapture",function(){grab=null;R.classList.remove("drag")});
e.addEventListener("dblclick",function(){x.g=x.g0;x.d.fill(0);x.z.fill(0);all();save()});
e.addEventListener("keydown",function(ev){var n=ev.key,s=ev.shiftKey?50:10;
if(n==(v?"ArrowLeft":"ArrowUp"))move(x,k,-s);else if(n==(v?"ArrowRight":"ArrowDown"))move(x,k,s);
else if(n=="Home")move(x,k,-M);else if(n=="End")move(x,k,M);
else if(n=="Enter"){x.z[k]=x.z[k]?0:1;all()}else return;ev.preventDefault();save()});
f.el.appendChild(e);f.seps.push(p)}
function hash(s){for(var h=5381,i=0;i<s.length;i++)h=(h*33^s.charCodeAt(i))>>>0;return h.toString(36)}
W.addEventListener("DOMContentLoaded",function(){var els=R.querySelectorAll(".fs");
K="mosaica-frames:"+location.pathname+":"+hash(JSON.stringify(T));
F=T.map(function(t,i){function ax(g){var n=Math.max(g.length,1);return{g:g,g0:g,d:Array(n).fill(0),
z:Array(n).fill(0),s:Array(n).fill(0)}}return{el:els[i],b:t.b,c:ax(t.c),r:ax(t.r),seps:[],
kids:Array.prototype.filter.call(els[i].children,function(e){return e.tagName=="IFRAME"||
e.classList.contains("fs")}).map(function(e){return{el:e}})}});
F.forEach(function(f){f.kids.forEach(function(k){var i=Array.prototype.indexOf.call(els,k.el);
if(i>=0)k.f=F[i]})});
load();all();
T.forEach(function(t,i){t.x.forEach(function(y,k){if(y)sep(F[i],"c",k+1)});
t.y.forEach(function(y,k){if(y)sep(F[i],"r",k+1)})});
all();W.addEventListener("resize",all)})})();)JS";

// Where the frameset data goes in the script, found once when the program is built.
constexpr std::string_view DataMark = "@DATA@";
constexpr std::size_t DataAt = Script.find(DataMark);
static_assert(DataAt != std::string_view::npos);
constexpr std::string_view ScriptHead = Script.substr(0, DataAt);
constexpr std::string_view ScriptTail = Script.substr(DataAt + DataMark.size());

void appendInteger(std::string &out, long long value);

void appendNumber(std::string &out, double value)
{
    // Sizes are mostly whole numbers, which print far faster as integers.
    if (value == std::trunc(value) && std::abs(value) < 1e15) {
        appendInteger(out, static_cast<long long>(value));
        return;
    }
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, error == std::errc {} ? end : buffer);
}

void appendInteger(std::string &out, long long value)
{
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, error == std::errc {} ? end : buffer);
}

// A size in whole pixels, as the browser takes a fixed length.
long long wholePixels(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<long long>(std::clamp(std::floor(value), 0.0, double {MaxLayoutPixels}));
}

long long relativeWeight(double value)
{
    if (std::isnan(value))
        return 1;
    return static_cast<long long>(
        std::clamp(value, 1.0, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

// A percentage as an integer over a power of ten, so CSS can floor its share exactly.
std::pair<long long, long long> percentFraction(double percent)
{
    long long scale = 1;
    for (int digits = 0; digits < 3; ++digits) {
        if (std::abs(percent * scale - std::round(percent * scale)) < 1e-9)
            break;
        scale *= 10;
    }
    return {static_cast<long long>(std::round(std::clamp(percent, 0.0, 1e9) * scale)), 100 * scale};
}

// Appends floor(length * times / over) in whole pixels; length is exact in pixels, so half a
// pixel more cannot reach the next multiple and only absorbs rounding in the browser's arithmetic.
void appendFlooredShare(std::string &out, std::string_view length, long long times, long long over)
{
    if (times == 0 || over == 0) {
        out += "0px";
        return;
    }
    out += "round(down,";
    out += length;
    out += '*';
    appendInteger(out, times);
    out += " + .5px,";
    appendInteger(out, over);
    out += "px)/";
    appendInteger(out, over);
}

// The track list of one row or column list for CSS alone: every entry but the one that takes
// what is left floors its share, as the browser does; the remainder goes to the last relative
// entry, or to the last entry when there is none.
class CssTracks
{
public:
    CssTracks(const std::vector<FrameLength> &grid, int border)
        : m_grid(grid)
    {
        const long long gaps = static_cast<long long>(grid.size() - 1) * border;
        if (gaps == 0) {
            m_available = "100%";
        } else {
            m_available = "max(0px,100% - ";
            appendInteger(m_available, gaps);
            m_available += "px)";
        }
        m_last = grid.size() - 1;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            switch (grid[i].unit) {
            case FrameLength::Unit::Pixels:
                m_fixedTotal += wholePixels(grid[i].value);
                break;
            case FrameLength::Unit::Percent:
                ++m_percents;
                m_percentScale = std::max(m_percentScale, percentFraction(grid[i].value).second);
                break;
            case FrameLength::Unit::Relative:
                ++m_relatives;
                m_weightTotal += relativeWeight(grid[i].value);
                m_last = i;
                break;
            }
        }
        for (const auto &length : grid) {
            if (length.unit == FrameLength::Unit::Percent)
                m_percentTotal += scaled(length.value);
        }
        if (m_fixedTotal == 0) {
            m_afterFixed = m_available;
        } else {
            m_afterFixed = "max(0px," + m_available + " - ";
            appendInteger(m_afterFixed, m_fixedTotal);
            m_afterFixed += "px)";
        }
    }

    void append(std::string &out) const
    {
        std::string left;
        if (m_relatives > 1) {
            left = "max(0px," + m_available;
            for (std::size_t i = 0; i < m_grid.size(); ++i) {
                if (m_grid[i].unit != FrameLength::Unit::Relative) {
                    left += " - ";
                    appendSized(left, i);
                }
            }
            left += ')';
        }
        for (std::size_t i = 0; i < m_grid.size(); ++i) {
            if (i > 0)
                out += ' ';
            if (i == m_last) {
                out += "minmax(0,1fr)";
                continue;
            }
            out += "calc(";
            if (m_grid[i].unit == FrameLength::Unit::Relative)
                appendFlooredShare(out, left, relativeWeight(m_grid[i].value), m_weightTotal);
            else
                appendSized(out, i);
            out += ')';
        }
    }

private:
    // Every percentage over the largest power of ten any of them needs.
    long long scaled(double percent) const
    {
        const auto [times, over] = percentFraction(percent);
        return times * (m_percentScale / over);
    }

    // The expression of a fixed or percentage entry.
    void appendSized(std::string &out, std::size_t i) const
    {
        if (m_grid[i].unit == FrameLength::Unit::Pixels) {
            const long long size = wholePixels(m_grid[i].value);
            // Alone, fixed sizes grow to fill the window (evenly when all are zero); beside
            // others they only shrink.
            if (m_percents > 0 || m_relatives > 0) {
                if (size == 0) {
                    out += "0px";
                    return;
                }
                out += "min(";
                appendInteger(out, size);
                out += "px,";
                appendFlooredShare(out, m_available, size, m_fixedTotal);
                out += ')';
            } else if (m_fixedTotal == 0) {
                appendFlooredShare(out, m_available, 1, static_cast<long long>(m_grid.size()));
            } else {
                appendFlooredShare(out, m_available, size, m_fixedTotal);
            }
            return;
        }
        const long long times = scaled(m_grid[i].value);
        if (m_relatives > 0) {
            out += "min(";
            appendFlooredShare(out, m_available, times, m_percentScale);
            out += ',';
            appendFlooredShare(out, m_afterFixed, times, m_percentTotal);
            out += ')';
        } else if (m_percentTotal == 0) {
            appendFlooredShare(out, m_afterFixed, 1, m_percents);
        } else {
            appendFlooredShare(out, m_afterFixed, times, m_percentTotal);
        }
    }

    const std::vector<FrameLength> &m_grid;
    std::string m_available;
    std::string m_afterFixed;
    std::size_t m_last = 0;
    long long m_fixedTotal = 0;
    long long m_percentTotal = 0;
    long long m_weightTotal = 0;
    long long m_percentScale = 100;
    long long m_percents = 0;
    long long m_relatives = 0;
};

void appendTracks(std::string &out, const std::vector<FrameLength> &grid, int border)
{
    if (grid.size() <= 1)
        out += "minmax(0,1fr)";
    else
        CssTracks(grid, border).append(out);
}

void appendGridJson(std::string &out, const std::vector<FrameLength> &grid)
{
    out += '[';
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (i > 0)
            out += ',';
        const auto unit = grid[i].unit;
        out += unit == FrameLength::Unit::Pixels ? "[0," : unit == FrameLength::Unit::Percent ? "[1," : "[2,";
        appendNumber(out, grid[i].value);
        out += ']';
    }
    out += ']';
}

void appendFlagsJson(std::string &out, const std::vector<bool> &flags)
{
    out += '[';
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (i > 0)
            out += ',';
        out += flags[i] ? '1' : '0';
    }
    out += ']';
}

// Appends text for element content or a double-quoted attribute value.
void appendText(std::string &out, std::string_view text);

struct PreventEdges
{
    bool left, right, top, bottom;
};

// The browser's rule for which borders resist a drag: a frameset's own NORESIZE (handed down to
// nested framesets) holds all of its borders, and a frame or frameset holds the borders on its
// sides when it resists resizing there.
PreventEdges collectSplits(const FrameNode &node,
                           bool inheritedNoResize,
                           const std::vector<int> &borders,
                           bool placed,
                           std::vector<FramesetSplits> &out)
{
    const bool noResize = node.noResize || inheritedNoResize;
    if (!node.frameset)
        return {node.noResize, node.noResize, node.noResize, node.noResize};
    const std::size_t index = out.size();
    out.emplace_back();
    const std::size_t rows = std::max<std::size_t>(node.rows.size(), 1);
    const std::size_t cols = std::max<std::size_t>(node.cols.size(), 1);
    std::vector<bool> colPrevent(cols + 1, noResize), rowPrevent(rows + 1, noResize);
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        const bool inGrid = i < rows * cols;
        const PreventEdges edges
            = collectSplits(node.children[i], noResize, borders, placed && inGrid, out);
        if (!inGrid)
            continue;
        const std::size_t r = i / cols, c = i % cols;
        colPrevent[c] = colPrevent[c] || edges.left;
        colPrevent[c + 1] = colPrevent[c + 1] || edges.right;
        rowPrevent[r] = rowPrevent[r] || edges.top;
        rowPrevent[r + 1] = rowPrevent[r + 1] || edges.bottom;
    }
    const bool draggable = placed && index < borders.size() && borders[index] > 0;
    FramesetSplits &splits = out[index];
    for (std::size_t k = 1; k < cols; ++k)
        splits.cols.push_back(draggable && !colPrevent[k]);
    for (std::size_t k = 1; k < rows; ++k)
        splits.rows.push_back(draggable && !rowPrevent[k]);
    return {colPrevent.front(), colPrevent.back(), rowPrevent.front(), rowPrevent.back()};
}

struct PageWriter
{
    const std::vector<int> &borders;
    const std::vector<FramesetSplits> &splits;
    std::string body;
    std::string data;
    std::size_t framesets = 0;
    int frames = 0;
    std::set<std::string> titles;

    // A title no other frame of the page has, as checkers ask of frames.
    std::string uniqueTitle(const FrameNode &frame)
    {
        std::string base(
            trimHtmlSpaces(shownText(!frame.name.empty() ? frame.name : frame.src)));
        if (base.empty()) {
            base = "Frame ";
            appendInteger(base, frames);
        }
        std::string title = base;
        for (int n = 2; !titles.insert(asciiLowerCase(title)).second; ++n) {
            title = base + " (";
            appendInteger(title, n);
            title += ')';
        }
        return title;
    }

    void frame(const FrameNode &node, bool inGrid)
    {
        ++frames;
        body += "<iframe";
        if (!inGrid)
            body += " class=\"x\"";
        if (!node.name.empty()) {
            body += " name=\"";
            appendText(body, node.name);
            body += '"';
        }
        if (!node.src.empty()) {
            body += " src=\"";
            appendText(body, html5FrameSource(node.src));
            body += '"';
        }
        body += " title=\"";
        appendText(body, uniqueTitle(node));
        body += '"';
        // No conforming attribute or style reaches into the frame's own document for these.
        const std::string &scrolling = node.scrolling;
        if (scrolling == "no" || scrolling == "noscroll" || scrolling == "off")
            body += " scrolling=\"no\"";
        else if (scrolling == "yes")
            body += " scrolling=\"yes\"";
        if (node.marginWidth && *node.marginWidth >= 0) {
            body += " marginwidth=\"";
            appendInteger(body, *node.marginWidth);
            body += '"';
        }
        if (node.marginHeight && *node.marginHeight >= 0) {
            body += " marginheight=\"";
            appendInteger(body, *node.marginHeight);
            body += '"';
        }
        body += "></iframe>\n";
    }

    void frameset(const FrameNode &node, bool root, bool inGrid, std::string_view heading)
    {
        const std::size_t index = framesets++;
        const int border = index < borders.size() ? borders[index] : 0;
        const bool edges = border > 0
            && std::any_of(node.children.begin(), node.children.end(), [](const FrameNode &c) {
                   return !c.frameset && c.numericFrameBorder.value_or(true);
               });
        body += root ? "<main" : "<div";
        body += " class=\"fs";
        if (edges)
            body += " e";
        if (!inGrid)
            body += " x";
        body += "\" style=\"grid-template-columns:";
        appendTracks(body, node.cols, border);
        body += ";grid-template-rows:";
        appendTracks(body, node.rows, border);
        body += ";gap:";
        appendInteger(body, border);
        body += "px\">\n";
        if (root) {
            body += "<h1 class=\"vh\">";
            body += heading;
            body += "</h1>\n";
        }
        if (!data.empty())
            data += ',';
        static const FramesetSplits noSplits;
        const FramesetSplits &own = index < splits.size() ? splits[index] : noSplits;
        data += "{\"c\":";
        appendGridJson(data, node.cols);
        data += ",\"r\":";
        appendGridJson(data, node.rows);
        data += ",\"b\":";
        appendInteger(data, border);
        data += ",\"x\":";
        appendFlagsJson(data, own.cols);
        data += ",\"y\":";
        appendFlagsJson(data, own.rows);
        data += '}';
        const std::size_t cells = std::max<std::size_t>(node.rows.size(), 1)
            * std::max<std::size_t>(node.cols.size(), 1);
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            const FrameNode &child = node.children[i];
            if (child.frameset)
                frameset(child, false, i < cells, heading);
            else
                frame(child, i < cells);
        }
        body += root ? "</main>\n" : "</div>\n";
    }
};

bool isSpecialScheme(std::string_view scheme)
{
    for (const std::string_view special : {"http", "https", "file", "ftp", "ws", "wss"}) {
        if (equalsIgnoringAsciiCase(scheme, special))
            return true;
    }
    return false;
}


void appendText(std::string &out, std::string_view text)
{
    // Plain ASCII needs no reading as Windows-1252, so no copy of it is made.
    bool ascii = true;
    for (std::size_t i = 0; i < text.size() && ascii; ++i)
        ascii = static_cast<unsigned char>(text[i]) < 0x80;
    std::string utf8Text;
    if (!ascii)
        utf8Text = shownText(text);
    const std::string_view shown = ascii ? text : std::string_view(utf8Text);
    // Runs of plain characters are appended whole; only the others are looked at one by one.
    std::size_t run = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const char c = shown[i];
        const auto byte = static_cast<unsigned char>(c);
        const bool dropped = (byte < 0x20 && !isHtmlSpace(c)) || byte == 0x7F || c == '\r';
        const std::string_view reference = c == '&' ? "&amp;"
            : c == '<'                              ? "&lt;"
            : c == '>'                              ? "&gt;"
            : c == '"'                              ? "&quot;"
                                                    : std::string_view();
        if (!dropped && reference.empty())
            continue;
        out.append(shown, run, i - run);
        out += reference;
        run = i + 1;
    }
    out.append(shown, run, std::string_view::npos);
}

} // namespace

std::string html5Text(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    appendText(out, text);
    return out;
}

std::string html5FrameSource(std::string_view src)
{
    const std::string text = shownText(src);
    std::string_view view = text;
    // Browsers drop leading and trailing C0 controls and spaces, and tabs and line breaks anywhere.
    while (!view.empty() && static_cast<unsigned char>(view.front()) <= 0x20)
        view.remove_prefix(1);
    while (!view.empty() && static_cast<unsigned char>(view.back()) <= 0x20)
        view.remove_suffix(1);
    const auto colon = view.find(':');
    const auto slash = view.find_first_of("/\\?#");
    const bool special = colon == std::string_view::npos || (slash != std::string_view::npos && slash < colon)
        || isSpecialScheme(view.substr(0, colon));
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    bool fragment = false;
    for (std::size_t i = 0; i < view.size(); ++i) {
        const char c = view[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\t' || c == '\n' || c == '\r')
            continue;
        if (c == '\\' && special) {
            out += '/';
            continue;
        }
        const bool encode = byte < 0x21 || byte == 0x7F || c == '"' || c == '<' || c == '>'
            || c == '`' || c == '{' || c == '}' || c == '|' || c == '\\' || c == '^'
            || (c == '#' && fragment)
            || (c == '%' && (i + 2 >= view.size() || hexDigitValue(view[i + 1]) < 0 || hexDigitValue(view[i + 2]) < 0));
        if (c == '#')
            fragment = true;
        if (encode) {
            out += '%';
            out += Hex[byte >> 4];
            out += Hex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

std::vector<FramesetSplits> splitsWith(const FrameNode &outermost, const std::vector<int> &borders)
{
    std::vector<FramesetSplits> splits;
    if (outermost.frameset)
        (void)collectSplits(outermost, false, borders, true, splits);
    return splits;
}

} // namespace

std::vector<FramesetSplits> resizableSplits(const FrameNode &outermost)
{
    return splitsWith(outermost, framesetBorders(outermost));
}

std::string buildHtml5Page(const FrameNode &outermost, const Html5PageOptions &options)
{
    std::string title = html5Text(options.title);
    if (title.find_first_not_of(HtmlSpaces) == std::string::npos)
        title = "Frames";
    const std::vector<int> borders = framesetBorders(outermost);
    const std::vector<FramesetSplits> splits = splitsWith(outermost, borders);
    PageWriter writer {borders, splits, {}, {}, 0, 0, {}};
    writer.body.reserve(4096);
    if (outermost.frameset)
        writer.frameset(outermost, true, true, title);
    else
        writer.body = "<main>\n<h1 class=\"vh\">" + title + "</h1>\n</main>\n";

    std::string page;
    page.reserve(Style.size() + Script.size() + writer.body.size() + writer.data.size() + 512);
    page += "<!DOCTYPE html>\n<html";
    if (!options.lang.empty()) {
        page += " lang=\"";
        appendText(page, options.lang);
        page += '"';
    }
    page += ">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    page += title;
    page += "</title>\n<style>";
    page += Style;
    page += "</style>\n<script>";
    page += ScriptHead;
    page += '[';
    page += writer.data;
    page += ']';
    page += ScriptTail;
    page += "</script>\n</head>\n<body>\n";
    page += writer.body;
    page += "</body>\n</html>\n";
    return page;
}

std::string html5TitleOfFile(const std::string &path)
{
    return path.empty() ? std::string() : std::filesystem::path(path).stem().string();
}

std::string buildHtml5Page(const Document &doc, const Html5PageOptions &options)
{
    return buildHtml5Page(frameTreeOfDesign(doc), options);
}

} // namespace mosaica
