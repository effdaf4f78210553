// Finds the topics whose title (or title and text) holds every word of the query; the topics
// are carried in the page itself, so the search reads no other file.
function vdkSearch(topics, query, titlesOnly) {
  const words = query.toLowerCase().split(/\s+/).filter(w => w.length > 0);
  if (!words.length) return [];
  return topics.filter(topic => {
    const text = (titlesOnly ? topic.t : topic.t + ' ' + topic.x).toLowerCase();
    return words.every(w => text.includes(w));
  });
}

if (typeof document !== 'undefined') {
  const topics = JSON.parse(document.getElementById('topics').textContent);
  const params = new URLSearchParams(location.search);
  const box = document.getElementById('query');
  const titles = document.getElementById('titles');
  box.value = params.get('query') || '';
  titles.checked = params.get('titles') === '1';
  const show = () => {
    const list = document.getElementById('results');
    list.textContent = '';
    if (!box.value.trim()) return;
    for (const topic of vdkSearch(topics, box.value, titles.checked)) {
      const li = document.createElement('li');
      const link = document.createElement('a');
      link.href = topic.u;
      link.textContent = topic.t;
      li.appendChild(link);
      list.appendChild(li);
    }
    if (!list.children.length) list.textContent = 'No topic found.';
  };
  document.getElementById('form').addEventListener('submit', e => {
    e.preventDefault();
    show();
  });
  show();
  box.focus();
}
