#include "html5page.h"

#include "layout/frameview.h"
#include "text/encoding.h"
#include "text/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <span>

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

// The text of a page as it is written. Appending a literal copies a known number of bytes, with
// no call to measure or append it, which is most of what writing the page costs.
class PageText
{
public:
    explicit PageText(std::size_t capacity) { grow(capacity); }

    template<std::size_t N> PageText &operator+=(const char (&literal)[N])
    {
        append(literal, N - 1);
        return *this;
    }

    PageText &operator+=(std::string_view text)
    {
        append(text.data(), text.size());
        return *this;
    }

    PageText &operator+=(char c)
    {
        if (m_end == m_limit)
            grow(1);
        *m_end++ = c;
        return *this;
    }

    void append(const char *data, std::size_t size)
    {
        if (size > static_cast<std::size_t>(m_limit - m_end))
            grow(size);
        std::memcpy(m_end, data, size);
        m_end += size;
    }

    void appendInteger(long long value)
    {
        constexpr std::size_t Digits = 20;
        if (Digits > static_cast<std::size_t>(m_limit - m_end))
            grow(Digits);
        m_end = std::to_chars(m_end, m_end + Digits, value).ptr;
    }

    /** Appends a copy of the bytes already written from offset from on, count of them. */
    void appendWritten(std::size_t from, std::size_t count)
    {
        if (count > static_cast<std::size_t>(m_limit - m_end))
            grow(count);
        std::memcpy(m_end, m_data.get() + from, count);
        m_end += count;
    }

    bool empty() const { return m_end == m_data.get(); }
    std::size_t size() const { return static_cast<std::size_t>(m_end - m_data.get()); }
    std::string_view view() const
    {
        return {m_data.get(), static_cast<std::size_t>(m_end - m_data.get())};
    }

private:
    // Makes room for more bytes, at least doubling the room.
    void grow(std::size_t more)
    {
        const std::size_t size = view().size();
        const std::size_t capacity
            = std::max(size + more, 2 * static_cast<std::size_t>(m_limit - m_data.get()));
        auto data = std::make_unique_for_overwrite<char[]>(capacity);
        if (size > 0)
            std::memcpy(data.get(), m_data.get(), size);
        m_data = std::move(data);
        m_end = m_data.get() + size;
        m_limit = m_data.get() + capacity;
    }

    std::unique_ptr<char[]> m_data;
    char *m_end = nullptr;
    char *m_limit = nullptr;
};

void appendInteger(PageText &out, long long value)
{
    out.appendInteger(value);
}

void appendNumber(PageText &out, double value)
{
    // Sizes are mostly whole numbers, which print far faster as integers.
    if (value == std::trunc(value) && std::abs(value) < 1e15) {
        appendInteger(out, static_cast<long long>(value));
        return;
    }
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, static_cast<std::size_t>((error == std::errc {} ? end : buffer) - buffer));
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
    // A whole percentage, as the designs write them, is its own numerator.
    if (percent == std::trunc(percent) && percent >= 0 && percent <= 1e9)
        return {static_cast<long long>(percent), 100};
    long long scale = 1;
    for (int digits = 0; digits < 3; ++digits) {
        if (std::abs(percent * scale - std::round(percent * scale)) < 1e-9)
            break;
        scale *= 10;
    }
    return {static_cast<long long>(std::round(std::clamp(percent, 0.0, 1e9) * scale)), 100 * scale};
}

// The track list of one row or column list for CSS alone: every entry but the one that takes
// what is left floors its share, as the browser does; the remainder goes to the last relative
// entry, or to the last entry when there is none. The lengths it shares are written out where
// they are used, which costs less than keeping them as texts.
class CssTracks
{
public:
    CssTracks(std::span<const FrameLength> grid, int border)
        : m_grid(grid)
        , m_gaps(static_cast<long long>(grid.size() - 1) * border)
    {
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
        char *end = m_available.data();
        if (m_gaps == 0) {
            end = std::copy(WholeRoom.begin(), WholeRoom.end(), end);
        } else {
            end = std::copy(RoomHead.begin(), RoomHead.end(), end);
            end = std::to_chars(end, m_available.data() + m_available.size(), m_gaps).ptr;
            end = std::copy(RoomTail.begin(), RoomTail.end(), end);
        }
        m_availableSize = static_cast<std::size_t>(end - m_available.data());
    }

    void append(PageText &out) const
    {
        for (std::size_t i = 0; i < m_grid.size(); ++i) {
            if (i > 0)
                out += ' ';
            if (i == m_last) {
                out += "minmax(0,1fr)";
                continue;
            }
            out += "calc(";
            if (m_grid[i].unit == FrameLength::Unit::Relative)
                appendFlooredShare(out, Room::Left, relativeWeight(m_grid[i].value), m_weightTotal);
            else
                appendSized(out, i);
            out += ')';
        }
    }

private:
    // The lengths entries take their shares of: the room beside the borders, what the fixed
    // sizes leave of it, and what all but the relative entries leave of it.
    enum class Room { Available, AfterFixed, Left };

    void appendRoom(PageText &out, Room room) const
    {
        if (room == Room::AfterFixed && m_fixedTotal != 0) {
            out += "max(0px,";
            appendRoom(out, Room::Available);
            out += " - ";
            appendInteger(out, m_fixedTotal);
            out += "px)";
        } else if (room == Room::Left) {
            out += "max(0px,";
            appendRoom(out, Room::Available);
            for (std::size_t i = 0; i < m_grid.size(); ++i) {
                if (m_grid[i].unit != FrameLength::Unit::Relative) {
                    out += " - ";
                    appendSized(out, i);
                }
            }
            out += ')';
        } else {
            out.append(m_available.data(), m_availableSize);
        }
    }

    // Appends floor(room * times / over) in whole pixels; the room is exact in pixels, so half
    // a pixel more cannot reach the next multiple and only absorbs rounding in the browser's
    // arithmetic.
    void appendFlooredShare(PageText &out, Room room, long long times, long long over) const
    {
        if (times == 0 || over == 0) {
            out += "0px";
            return;
        }
        out += "round(down,";
        appendRoom(out, room);
        out += '*';
        appendInteger(out, times);
        out += " + .5px,";
        appendInteger(out, over);
        out += "px)/";
        appendInteger(out, over);
    }

    // Every percentage over the largest power of ten any of them needs.
    long long scaled(double percent) const
    {
        const auto [times, over] = percentFraction(percent);
        return times * (m_percentScale / over);
    }

    // The expression of a fixed or percentage entry.
    void appendSized(PageText &out, std::size_t i) const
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
                appendFlooredShare(out, Room::Available, size, m_fixedTotal);
                out += ')';
            } else if (m_fixedTotal == 0) {
                appendFlooredShare(out, Room::Available, 1, static_cast<long long>(m_grid.size()));
            } else {
                appendFlooredShare(out, Room::Available, size, m_fixedTotal);
            }
            return;
        }
        const long long times = scaled(m_grid[i].value);
        if (m_relatives > 0) {
            out += "min(";
            appendFlooredShare(out, Room::Available, times, m_percentScale);
            out += ',';
            appendFlooredShare(out, Room::AfterFixed, times, m_percentTotal);
            out += ')';
        } else if (m_percentTotal == 0) {
            appendFlooredShare(out, Room::AfterFixed, 1, m_percents);
        } else {
            appendFlooredShare(out, Room::AfterFixed, times, m_percentTotal);
        }
    }

    // The room beside the borders, which nearly every share is taken of: "100%", or that less
    // the gaps, such as "max(0px,100% - 5px)". It is worked out once, as a list writes it often.
    static constexpr std::string_view WholeRoom = "100%";
    static constexpr std::string_view RoomHead = "max(0px,100% - ";
    static constexpr std::string_view RoomTail = "px)";

    std::span<const FrameLength> m_grid;
    long long m_gaps = 0;
    std::array<char, RoomHead.size() + 20 + RoomTail.size()> m_available {};
    std::size_t m_availableSize = 0;
    std::size_t m_last = 0;
    long long m_fixedTotal = 0;
    long long m_percentTotal = 0;
    long long m_weightTotal = 0;
    long long m_percentScale = 100;
    long long m_percents = 0;
    long long m_relatives = 0;
};

void appendGridJson(PageText &out, std::span<const FrameLength> grid, int /*border*/)
{
    out += '[';
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (i > 0)
            out += ',';
        const auto unit = grid[i].unit;
        out += unit == FrameLength::Unit::Pixels ? "[0,"
            : unit == FrameLength::Unit::Percent ? "[1,"
                                                 : "[2,";
        appendNumber(out, grid[i].value);
        out += ']';
    }
    out += ']';
}

void appendTracks(PageText &out, std::span<const FrameLength> grid, int border)
{
    if (grid.size() <= 1)
        out += "minmax(0,1fr)";
    else
        CssTracks(grid, border).append(out);
}

void appendFlagsJson(PageText &out, const char *flags, std::size_t count)
{
    out += '[';
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            out += ',';
        out += flags[i] ? '1' : '0';
    }
    out += ']';
}

bool isAscii(std::string_view text)
{
    return std::all_of(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// What text for element content or a double-quoted attribute value does with each character of
// UTF-8 text: 0 keeps it, 1 drops it (controls other than the blanks, and CR), 2 writes a
// reference for it.
constexpr std::array<unsigned char, 256> TextActions = [] {
    std::array<unsigned char, 256> actions {};
    for (int c = 0; c < 0x20; ++c)
        actions[c] = isHtmlSpace(static_cast<char>(c)) && c != '\r' ? 0 : 1;
    actions[0x7F] = 1;
    for (const char c : {'&', '<', '>', '"'})
        actions[static_cast<unsigned char>(c)] = 2;
    return actions;
}();

// Appends text for element content or a double-quoted attribute value.
void appendText(PageText &out, std::string_view text)
{
    // Plain ASCII needs no reading as Windows-1252, so no copy of it is made.
    std::string utf8Text;
    if (!isAscii(text)) {
        utf8Text = shownText(text);
        text = utf8Text;
    }
    // Runs of plain characters are appended whole; only the others are looked at one by one.
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char action = TextActions[static_cast<unsigned char>(text[i])];
        if (action == 0)
            continue;
        out.append(text.data() + run, i - run);
        if (action == 2) {
            switch (text[i]) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += "&quot;";
                break;
            }
        }
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
}

bool isSpecialScheme(std::string_view scheme)
{
    for (const std::string_view special : {"http", "https", "file", "ftp", "ws", "wss"}) {
        if (equalsIgnoringAsciiCase(scheme, special))
            return true;
    }
    return false;
}

// The bytes of an address that its page keeps as they are: all but the controls, blanks and the
// marks an address may not hold, and "#", "%" and "&", which depend on where they stand.
constexpr std::array<bool, 256> SourceKept = [] {
    std::array<bool, 256> kept {};
    for (int c = 0x21; c < 0x100; ++c)
        kept[c] = c != 0x7F
            && std::string_view("\"<>`{}|\\^#%&").find(static_cast<char>(c))
                == std::string_view::npos;
    return kept;
}();

// Appends html5FrameSource(src); inAttribute: as a double-quoted attribute value, where only an
// ampersand of the address needs a reference (the address has every other such character
// percent-encoded).
void appendFrameSource(PageText &out, std::string_view src, bool inAttribute)
{
    std::string text;
    if (!isAscii(src)) {
        text = shownText(src);
        src = text;
    }
    // Browsers drop leading and trailing C0 controls and spaces, and tabs and line breaks anywhere.
    while (!src.empty() && static_cast<unsigned char>(src.front()) <= 0x20)
        src.remove_prefix(1);
    while (!src.empty() && static_cast<unsigned char>(src.back()) <= 0x20)
        src.remove_suffix(1);
    // An address without a scheme, or one of the special schemes, reads a backslash as a slash.
    const auto colon = src.find(':');
    bool special = colon == std::string_view::npos || isSpecialScheme(src.substr(0, colon));
    for (std::size_t i = 0; i < colon && i < src.size() && !special; ++i)
        special = src[i] == '/' || src[i] == '\\' || src[i] == '?' || src[i] == '#';
    static constexpr char Hex[] = "0123456789ABCDEF";
    bool fragment = false;
    std::size_t run = 0;
    for (std::size_t i = 0; i < src.size(); ++i) {
        const char c = src[i];
        const auto byte = static_cast<unsigned char>(c);
        // Letters, digits and most marks go as they are, in runs.
        if (SourceKept[byte])
            continue;
        out.append(src.data() + run, i - run);
        run = i + 1;
        if (c == '\t' || c == '\n' || c == '\r')
            continue;
        if (c == '\\' && special) {
            out += '/';
            continue;
        }
        if (c == '&') {
            out += inAttribute ? "&amp;" : "&";
            continue;
        }
        // Here a "#" is encoded after the first only, a "%" only when no escape follows it, and
        // every other character always.
        bool encode = true;
        if (c == '#') {
            encode = fragment;
            fragment = true;
        } else if (c == '%') {
            encode = i + 2 >= src.size() || hexDigitValue(src[i + 1]) < 0
                || hexDigitValue(src[i + 2]) < 0;
        }
        if (encode) {
            out += '%';
            out += Hex[byte >> 4];
            out += Hex[byte & 15];
        } else {
            out += c;
        }
    }
    out.append(src.data() + run, src.size() - run);
}

struct PreventEdges
{
    bool left, right, top, bottom;
};

// Which splits of each frameset can be dragged, for the framesets in pre-order: each frameset's
// flags for its column splits, then for its row splits, from its own offset on.
struct SplitFlags
{
    std::vector<char> flags;
    std::vector<std::size_t> at;
    std::size_t frames = 0; ///< the FRAME elements of the tree
};

// The browser's rule for which borders resist a drag: a frameset's own NORESIZE (handed down to
// nested framesets) holds all of its borders, and a frame or frameset holds the borders on its
// sides when it resists resizing there. Each frameset keeps whether the borders before its
// columns and rows resist in scratch while its children are walked.
PreventEdges collectSplits(const FrameView &node,
                           bool inheritedNoResize,
                           const FramesetBorders &parent,
                           bool placed,
                           SplitFlags &out,
                           std::vector<char> &scratch)
{
    if (!node.frameset) {
        ++out.frames;
        return {node.noResize, node.noResize, node.noResize, node.noResize};
    }
    const bool noResize = node.noResize || inheritedNoResize;
    const FramesetBorders borders = framesetBordersOf(node.frameBorder, node.border, parent);
    const std::size_t index = out.at.size();
    const std::size_t rows = std::max<std::size_t>(node.rows.size(), 1);
    const std::size_t cols = std::max<std::size_t>(node.cols.size(), 1);
    out.at.push_back(out.flags.size());
    out.flags.resize(out.flags.size() + (cols - 1) + (rows - 1));
    const std::size_t colPrevent = scratch.size();
    const std::size_t rowPrevent = colPrevent + cols + 1;
    scratch.resize(rowPrevent + rows + 1, noResize);
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        const bool inGrid = i < rows * cols;
        const PreventEdges edges
            = collectSplits(node.children[i], noResize, borders, placed && inGrid, out, scratch);
        if (!inGrid)
            continue;
        const std::size_t r = i / cols, c = i % cols;
        scratch[colPrevent + c] = scratch[colPrevent + c] || edges.left;
        scratch[colPrevent + c + 1] = scratch[colPrevent + c + 1] || edges.right;
        scratch[rowPrevent + r] = scratch[rowPrevent + r] || edges.top;
        scratch[rowPrevent + r + 1] = scratch[rowPrevent + r + 1] || edges.bottom;
    }
    const bool draggable = placed && borders.width > 0;
    char *own = out.flags.data() + out.at[index];
    for (std::size_t k = 1; k < cols; ++k)
        *own++ = draggable && !scratch[colPrevent + k];
    for (std::size_t k = 1; k < rows; ++k)
        *own++ = draggable && !scratch[rowPrevent + k];
    const PreventEdges edges {scratch[colPrevent] != 0,
                              scratch[colPrevent + cols] != 0,
                              scratch[rowPrevent] != 0,
                              scratch[rowPrevent + rows] != 0};
    scratch.resize(colPrevent);
    return edges;
}

SplitFlags splitsOf(const FrameViewTree &tree)
{
    SplitFlags splits;
    // Room for as many framesets as nodes, each with two tracks, as the designs' framesets have.
    splits.at.reserve(tree.size());
    splits.flags.reserve(2 * tree.size());
    std::vector<char> scratch;
    scratch.reserve(64);
    if (tree.root().frameset)
        (void)collectSplits(tree.root(), false, FramesetBorders {}, true, splits, scratch);
    return splits;
}

// Appends the splits of node and the framesets inside it, in pre-order, as the flags hold them.
void appendSplits(const FrameView &node,
                  const SplitFlags &flags,
                  std::vector<FramesetSplits> &splits)
{
    const char *own = flags.flags.data() + flags.at[splits.size()];
    const std::size_t cols = std::max<std::size_t>(node.cols.size(), 1);
    const std::size_t rows = std::max<std::size_t>(node.rows.size(), 1);
    FramesetSplits &split = splits.emplace_back();
    split.cols.assign(own, own + cols - 1);
    split.rows.assign(own + cols - 1, own + cols - 1 + rows - 1);
    for (const FrameView &child : node.children) {
        if (child.frameset)
            appendSplits(child, flags, splits);
    }
}

// The titles given so far, with their ASCII letters in lower case, in one text; a table of
// where each one starts finds a title among them by its hash.
class TitleSet
{
public:
    explicit TitleSet(std::size_t count)
    {
        std::size_t size = 16;
        while (size < 2 * count)
            size *= 2;
        m_slots.assign(size, 0);
        m_keys.reserve(count);
        m_text.reserve(count * 16);
    }

    /** Adds the title; false when the page has it already. */
    bool insert(std::string_view title)
    {
        const std::size_t start = m_text.size();
        m_text.resize(start + title.size());
        char *lower = m_text.data() + start;
        std::size_t hash = 14695981039346656037u;
        for (std::size_t i = 0; i < title.size(); ++i) {
            lower[i] = asciiLower(title[i]);
            hash = (hash ^ static_cast<unsigned char>(lower[i])) * 1099511628211u;
        }
        const std::string_view key(lower, title.size());
        const std::size_t mask = m_slots.size() - 1;
        std::size_t slot = hash & mask;
        for (; m_slots[slot] != 0; slot = (slot + 1) & mask) {
            const auto &[from, length] = m_keys[m_slots[slot] - 1];
            if (std::string_view(m_text.data() + from, length) == key) {
                m_text.resize(start);
                return false;
            }
        }
        m_keys.emplace_back(start, title.size());
        m_slots[slot] = m_keys.size();
        if (2 * m_keys.size() > m_slots.size())
            grow();
        return true;
    }

private:
    void grow()
    {
        std::vector<std::size_t> slots(m_slots.size() * 2, 0);
        const std::size_t mask = slots.size() - 1;
        for (std::size_t k = 0; k < m_keys.size(); ++k) {
            std::size_t hash = 14695981039346656037u;
            for (std::size_t i = 0; i < m_keys[k].second; ++i)
                hash = (hash ^ static_cast<unsigned char>(m_text[m_keys[k].first + i]))
                    * 1099511628211u;
            std::size_t slot = hash & mask;
            while (slots[slot] != 0)
                slot = (slot + 1) & mask;
            slots[slot] = k + 1;
        }
        m_slots = std::move(slots);
    }

    std::string m_text;
    std::vector<std::pair<std::size_t, std::size_t>> m_keys;
    std::vector<std::size_t> m_slots;
};

// The text written last for a list of lengths and a border, and where it stands.
struct WrittenList
{
    std::span<const FrameLength> grid;
    int border = 0;
    std::size_t at = 0;
    std::size_t size = 0;
};

// Designs split most framesets alike, so the text for a list of two lengths or more that equals
// the list written last, with the same border, is copied from where it stands instead of being
// worked out again.
template<typename Write>
void appendForList(
    PageText &out, WrittenList &last, std::span<const FrameLength> grid, int border, Write write)
{
    if (grid.size() <= 1) {
        write(out, grid, border);
        return;
    }
    if (border == last.border
        && std::equal(grid.begin(), grid.end(), last.grid.begin(), last.grid.end())) {
        out.appendWritten(last.at, last.size);
        return;
    }
    const std::size_t at = out.size();
    write(out, grid, border);
    last = {grid, border, at, out.size() - at};
}

struct PageWriter
{
    const SplitFlags &splits;
    PageText body;
    PageText data;
    std::size_t framesets = 0;
    int frames = 0;
    TitleSet titles;
    WrittenList lastTracks {};
    WrittenList lastGridJson {};

    // Appends a title no other frame of the page has, as checkers ask of frames. The frame's
    // name, when it has one, is what the body holds from nameAt to nameEnd.
    void appendUniqueTitle(const FrameView &frame, std::size_t nameAt, std::size_t nameEnd)
    {
        std::string_view named = !frame.name.empty() ? frame.name : frame.src;
        std::string shown;
        if (!isAscii(named)) {
            shown = shownText(named);
            named = shown;
        }
        // Most titles have no blanks around them to trim.
        if (!named.empty() && (isHtmlSpace(named.front()) || isHtmlSpace(named.back())))
            named = trimHtmlSpaces(named);
        std::string numbered;
        if (named.empty()) {
            numbered = "Frame " + std::to_string(frames);
            named = numbered;
        }
        if (titles.insert(named)) {
            // A name that is its own title is copied as the body already holds it.
            if (named.data() == frame.name.data() && named.size() == frame.name.size())
                body.appendWritten(nameAt, nameEnd - nameAt);
            else
                appendText(body, named);
            return;
        }
        std::string title;
        for (int n = 2;; ++n) {
            title = std::string(named) + " (" + std::to_string(n) + ')';
            if (titles.insert(title))
                break;
        }
        appendText(body, title);
    }

    void frame(const FrameView &node, bool inGrid)
    {
        ++frames;
        body += "<iframe";
        if (!inGrid)
            body += " class=\"x\"";
        std::size_t nameAt = 0;
        std::size_t nameEnd = 0;
        if (!node.name.empty()) {
            body += " name=\"";
            nameAt = body.size();
            appendText(body, node.name);
            nameEnd = body.size();
            body += '"';
        }
        if (!node.src.empty()) {
            body += " src=\"";
            appendFrameSource(body, node.src, true);
            body += '"';
        }
        body += " title=\"";
        appendUniqueTitle(node, nameAt, nameEnd);
        body += '"';
        // No conforming attribute or style reaches into the frame's own document for these.
        const std::string_view scrolling = node.scrolling;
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

    void frameset(const FrameView &node,
                  const FramesetBorders &parent,
                  bool root,
                  bool inGrid,
                  std::string_view heading)
    {
        const std::size_t index = framesets++;
        const FramesetBorders borders = framesetBordersOf(node.frameBorder, node.border, parent);
        const int border = borders.width;
        const bool edges = border > 0
            && std::any_of(node.children.begin(), node.children.end(), [](const FrameView &c) {
                               return !c.frameset && c.numericFrameBorder.value_or(true);
                           });
        body += root ? "<main" : "<div";
        body += " class=\"fs";
        if (edges)
            body += " e";
        if (!inGrid)
            body += " x";
        body += "\" style=\"grid-template-columns:";
        appendForList(body, lastTracks, node.cols, border, appendTracks);
        body += ";grid-template-rows:";
        appendForList(body, lastTracks, node.rows, border, appendTracks);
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
        data += "{\"c\":";
        appendForList(data, lastGridJson, node.cols, 0, appendGridJson);
        data += ",\"r\":";
        appendForList(data, lastGridJson, node.rows, 0, appendGridJson);
        data += ",\"b\":";
        appendInteger(data, border);
        const std::size_t cols = std::max<std::size_t>(node.cols.size(), 1);
        const std::size_t rows = std::max<std::size_t>(node.rows.size(), 1);
        const char *flags = index < splits.at.size() ? splits.flags.data() + splits.at[index] : "";
        const bool known = index < splits.at.size();
        data += ",\"x\":";
        appendFlagsJson(data, flags, known ? cols - 1 : 0);
        data += ",\"y\":";
        appendFlagsJson(data, flags + (known ? cols - 1 : 0), known ? rows - 1 : 0);
        data += '}';
        const std::size_t cells = rows * cols;
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            const FrameView &child = node.children[i];
            if (child.frameset)
                frameset(child, borders, false, i < cells, heading);
            else
                frame(child, i < cells);
        }
        body += root ? "</main>\n" : "</div>\n";
    }
};

} // namespace

std::string html5Text(std::string_view text)
{
    PageText out(text.size() + 16);
    appendText(out, text);
    return std::string(out.view());
}

std::string html5FrameSource(std::string_view src)
{
    PageText out(src.size() + 16);
    appendFrameSource(out, src, false);
    return std::string(out.view());
}

std::vector<FramesetSplits> resizableSplits(const FrameNode &outermost)
{
    std::vector<FramesetSplits> splits;
    const FrameViewTree tree = FrameViewTree::of(outermost);
    if (outermost.frameset)
        appendSplits(tree.root(), splitsOf(tree), splits);
    return splits;
}

namespace {

std::string html5PageOf(const FrameViewTree &tree, const Html5PageOptions &options)
{
    std::string title = html5Text(options.title);
    if (title.find_first_not_of(HtmlSpaces) == std::string::npos)
        title = "Frames";
    const SplitFlags splits = splitsOf(tree);
    const std::size_t framesets = splits.at.size();
    // A frameset writes about 300 characters for the styles and 60 for the script, a frame 100
    // besides its name, address and title.
    PageWriter writer {splits,
                       PageText(512 + 320 * framesets + 112 * splits.frames + title.size()),
                       PageText(64 + 64 * framesets),
                       0,
                       0,
                       TitleSet(splits.frames),
                       {},
                       {}};
    const FrameView &outermost = tree.root();
    if (outermost.frameset) {
        writer.frameset(outermost, FramesetBorders {}, true, true, title);
    } else {
        writer.body += "<main>\n<h1 class=\"vh\">";
        writer.body += title;
        writer.body += "</h1>\n</main>\n";
    }

    const std::string lang = html5Text(options.lang);
    const std::string_view body = writer.body.view();
    const std::string_view data = writer.data.view();
    std::string page;
    page.reserve(Style.size() + Script.size() + body.size() + data.size() + lang.size()
                 + title.size() + 512);
    page += "<!DOCTYPE html>\n<html";
    if (!options.lang.empty()) {
        page += " lang=\"";
        page += lang;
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
    page += data;
    page += ']';
    page += ScriptTail;
    page += "</script>\n</head>\n<body>\n";
    page += body;
    page += "</body>\n</html>\n";
    return page;
}

} // namespace

std::string buildHtml5Page(const FrameNode &outermost, const Html5PageOptions &options)
{
    return html5PageOf(FrameViewTree::of(outermost), options);
}

std::string html5TitleOfFile(const std::string &path)
{
    return path.empty() ? std::string() : std::filesystem::path(path).stem().string();
}

std::string buildHtml5Page(const Document &doc, const Html5PageOptions &options)
{
    if (const std::optional<FrameViewTree> tree = FrameViewTree::ofSkeleton(doc))
        return html5PageOf(*tree, options);
    // Only a damaged spec file has no tree of its skeleton: the page itself is read.
    return buildHtml5Page(frameTreeOfDesign(doc), options);
}

} // namespace mosaica
